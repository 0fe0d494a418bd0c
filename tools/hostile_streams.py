#!/usr/bin/env python3
"""Generated hostile command streams against a built engine (best: the sanitizer build).

  tools/hostile_streams.py [-e ENGINE] [-s SECONDS] [-n STREAMS] [--seed N] [-o DIR]

Each stream starts the engine, sends a random run of commands (good ones, bad
ones, over-long lines, carriage returns, lines cut in pieces with pauses between
them), then one last "go" of a random kind, often followed by the first part of
a line whose end comes only later. It then checks:
  - "bestmove" comes within the limits of that last "go" (a move time, the clock
    rules, a depth, or a "stop" sent after a while for "go infinite");
  - after the end of the input the engine exits by itself, with code 0 (1 after "quit");
  - nothing was written to standard error (where the sanitizers report) and no
    output line begins with "ERROR" or "white test_".
A stream that fails is written to DIR (default build-hostile/) with what went wrong,
and the exit status is 1. Python 3 only, nothing to install.
"""
import argparse
import os
import random
import subprocess
import sys
import threading
import time

FENS = [
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "6k1/5ppp/8/8/8/8/5PPP/3r2K1 w - - 0 1",
    "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1",
    "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
    "8/8/8/8/8/8/8/8 w - - 0 1",
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "k7/8/8/8/8/8/8/7K b - - 99 200",
]
OPENING = "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8".split()
GARBAGE = ["", " ", "go", "stop", "ponderhit", "debug on", "foo", "position", "position fen", "position startpos moves",
           "position fen 8/8/8/8 w", "position startpos moves e2e5 zz", "setoption name Hash value 0",
           "setoption name Hash value -5", "setoption name Hash", "go depth", "go wtime", "go movetime x",
           "go depth -3", "go searchmoves e2e4 depth 2", "\x00\x01\x02", "position fen " + "K" * 80, "isready "]


def random_position(rng):
    if rng.random() < 0.5:
        line = "position startpos"
        if rng.random() < 0.7:
            line += " moves " + " ".join(OPENING[: rng.randrange(len(OPENING) + 1)])
        return line
    return "position fen " + rng.choice(FENS)


def random_command(rng):
    r = rng.random()
    if r < 0.25:
        return random_position(rng)
    if r < 0.40:
        return rng.choice(["go depth %d" % rng.randrange(0, 4), "go movetime %d" % rng.randrange(0, 60),
                           "go wtime %d btime %d" % (rng.randrange(-2000, 4000), rng.randrange(-2000, 4000)),
                           "go nodes 5 depth 2", "go"])
    if r < 0.55:
        return rng.choice(["isready", "ucinewgame", "uci", "stop", "setoption name Hash value %d" % rng.randrange(1, 9)])
    if r < 0.60:
        return "debug " + "x" * rng.choice([10, 70000, 65535, 65536])
    return rng.choice(GARBAGE)


def final_go(rng):
    """A last "go", the longest it may take in seconds (with slack), and whether it needs a "stop"."""
    kind = rng.randrange(5)
    if kind == 0:
        t = rng.choice([20, 50, 100, 300])
        return "go movetime %d" % t, t / 1000.0 + 0.5, False
    if kind == 1:
        clock = rng.choice([1200, 6000, 24000])
        # The clock rules: no iteration starts after one took longer than t, one is cut after 50 t.
        return "go wtime %d btime %d" % (clock, clock), 50 * clock / 1000.0 / 120 + 2.0, False
    if kind == 2:
        return "go depth %d" % rng.randrange(1, 5), 20.0, False
    if kind == 3:
        return "go infinite", 2.0, True
    return "go wtime 30000 btime 30000 depth %d" % rng.randrange(1, 4), 20.0, False


def chunks(rng, data):
    """`data` in pieces, some with a pause after them."""
    i = 0
    while i < len(data):
        n = rng.choice([1, 2, 7, 64, 4096, len(data)])
        yield data[i:i + n], (rng.random() < 0.05) * rng.choice([0.001, 0.02])
        i += n


class Engine:
    def __init__(self, path):
        self.p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.out = bytearray()
        self.err = bytearray()
        self.lock = threading.Lock()
        self.readers = [threading.Thread(target=self._read, args=(self.p.stdout, self.out), daemon=True),
                        threading.Thread(target=self._read, args=(self.p.stderr, self.err), daemon=True)]
        for r in self.readers:
            r.start()

    def _read(self, stream, into):
        while True:
            b = stream.read1(65536)
            if not b:
                return
            with self.lock:
                into.extend(b)

    def send(self, data):
        try:
            self.p.stdin.write(data)
            self.p.stdin.flush()
            return True
        except (BrokenPipeError, OSError):
            return False

    def count(self, needle):
        with self.lock:
            return self.out.count(needle)

    def wait_for_count(self, needle, n, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.count(needle) >= n:
                return True
            if self.p.poll() is not None:
                time.sleep(0.05)
                return self.count(needle) >= n
            time.sleep(0.002)
        return False

    def close(self, timeout):
        try:
            self.p.stdin.close()
        except OSError:
            pass
        try:
            code = self.p.wait(timeout)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()
            code = None
        for r in self.readers:
            r.join(2)
        return code


def run_stream(engine_path, rng):
    """Runs one stream; (what went wrong or None, the bytes sent)."""
    sent = bytearray()
    e = Engine(engine_path)
    problems = []

    def send(data):
        sent.extend(data)
        return e.send(data)

    prefix = "uci\nisready\n" if rng.random() < 0.9 else ""
    lines = [random_command(rng) for _ in range(rng.randrange(0, 12))]
    body = prefix + "".join(l + rng.choice(["\n", "\r\n", "\n", "\n"]) for l in lines)
    body += random_position(rng) + "\n"
    for piece, pause in chunks(rng, body.encode("latin-1")):
        send(piece)
        if pause:
            time.sleep(pause)
    # A "stop" ends a search of the prefix still running (and does nothing to an
    # idle engine): the "readyok" after it comes from the command loop, idle.
    go, limit, needs_stop = final_go(rng)
    send(b"stop\nisready\n")
    # Every "isready" is answered, during a search too: once all are, the
    # engine has read the whole prefix and is idle.
    asked = sum(1 for l in body.split("\n") if l.rstrip("\r") == "isready") + 1
    if not e.wait_for_count(b"readyok", asked, 60) and e.p.poll() is None:
        problems.append("%d of %d isready answered after the prefix" % (e.count(b"readyok"), asked))
    # A prefix may end the engine by design: a line too long for the command
    # loop, a Hash setting before "uci" (the table's fatal message). Then only
    # the way it ended is checked.
    ended_early = e.p.poll() is not None
    before = e.count(b"bestmove ")
    half = rng.choice([b"", b"\r", b"st", b"isre", b"position startpos mo", b"x" * 70000, b"go depth 1"])
    start = time.monotonic()
    alive = not ended_early and send(go.encode() + b"\n" + half)
    if alive and e.p.poll() is None:
        if needs_stop:
            time.sleep(rng.choice([0.01, 0.1, 0.3]))
            # The half line must not swallow the "stop": end it first.
            send(b"\n" if half else b"")
            send(b"stop\n")
        if not e.wait_for_count(b"bestmove ", before + 1, limit):
            problems.append("no bestmove within %.2f s of '%s' + %r" % (limit, go, half[:20]))
        elif not needs_stop:
            took = time.monotonic() - start
            if took > limit:
                problems.append("'%s' answered after %.3f s" % (go, took))
    # The rest of the half line, maybe more commands, then the end of the input.
    tail = b"op\n" if half == b"st" else b"\n"
    if rng.random() < 0.2:
        tail += b"quit\n"
    send(tail)
    code = e.close(60)
    if code is None:
        problems.append("the engine did not exit after the end of its input")
    elif code not in (0, 1):
        problems.append("exit code %d" % code)
    if e.err:
        problems.append("standard error: " + e.err[:2000].decode("latin-1"))
    for line in e.out.split(b"\n"):
        if line.startswith(b"ERROR") or line.startswith(b"white test_"):
            problems.append("self-check: " + line[:200].decode("latin-1"))
            break
    return (problems or None), bytes(sent), ended_early


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("-e", "--engine", default="build-sanitize/talvex")
    ap.add_argument("-s", "--seconds", type=float, default=120)
    ap.add_argument("-n", "--streams", type=int, default=0, help="stop after this many streams (0: by time)")
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("-o", "--out", default="build-hostile")
    a = ap.parse_args()
    if not os.access(a.engine, os.X_OK):
        sys.exit("hostile_streams: no engine at %s (build it first, e.g. ./test.sh --sanitize)" % a.engine)
    seed = a.seed if a.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    print("hostile streams against %s, seed %d, %s" % (a.engine, seed,
          "%d streams" % a.streams if a.streams else "%.0f s" % a.seconds), flush=True)
    end = time.monotonic() + a.seconds
    done = failed = early = 0
    while (a.streams and done < a.streams) or (not a.streams and time.monotonic() < end):
        problems, sent, ended_early = run_stream(a.engine, rng)
        done += 1
        early += ended_early
        if problems:
            failed += 1
            os.makedirs(a.out, exist_ok=True)
            name = os.path.join(a.out, "stream-%d-%d" % (seed, done))
            with open(name, "wb") as f:
                f.write(sent)
            with open(name + ".why", "w") as f:
                f.write("\n".join(problems) + "\n")
            print("stream %d failed (%s): %s" % (done, name, problems[0][:200]), flush=True)
        if done % 25 == 0:
            print("%d streams, %d failed" % (done, failed), flush=True)
    print("hostile streams: %d run (%d ended by their first commands, as designed), %d failed" % (done, early, failed))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
