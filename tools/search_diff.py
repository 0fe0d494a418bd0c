#!/usr/bin/env python3
"""Two builds of the engine against each other, on positions the bench does not hold.

    tools/search_diff.py OLD_ENGINE NEW_ENGINE [--depth D] [--positions N] [--seed S]

A change meant to make the search faster must not change what it searches. The
bench's node counts cover 18 positions; this script plays N random walks with
Stockfish (Debian's `stockfish`, which lists the legal moves and prints the
position reached), a fifth of them ending in check, and has both engines search
each position to depth D after "ucinewgame". Their outputs must agree byte for
byte but for the `time` and `nps` figures. Prints the first difference and exits
with status 1, or prints how many positions agreed and exits with status 0.
"""
import argparse
import random
import re
import subprocess
import sys

STOCKFISH = "/usr/games/stockfish"

# Starting points of the walks: the opening, positions rich in captures,
# checks, pins, promotions and castling, and two endgames.
STARTS = [
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "8/8/4k3/8/2p5/8/B2PP3/4K3 w - - 0 1",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
]


class Process:
    def __init__(self, path):
        self.p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def until(self, prefix):
        lines = []
        while True:
            line = self.p.stdout.readline()
            if not line:
                sys.exit(f"search_diff: {self.p.args[0]} ended before it printed {prefix!r}")
            lines.append(line.rstrip("\n"))
            if line.startswith(prefix):
                return lines

    def close(self):
        self.send("quit")
        self.p.wait()


def Positions(count, seed):
    """`count` positions with legal moves, a fifth of them with the side to move in check."""
    rng = random.Random(seed)
    sf = Process(STOCKFISH)
    sf.send("uci")
    sf.until("uciok")
    found, in_check = [], 0
    while len(found) < count:
        want_check = in_check < count // 5
        start, moves = rng.choice(STARTS), []
        for _ in range(rng.randint(2, 40)):
            sf.send(f"position fen {start} moves {' '.join(moves)}")
            sf.send("go perft 1")
            legal = [l.split(":")[0] for l in sf.until("Nodes searched") if re.match(r"^[a-h][1-8][a-h][1-8][qrbn]?: ", l)]
            if not legal:
                break
            moves.append(rng.choice(legal))
        sf.send(f"position fen {start} moves {' '.join(moves)}")
        sf.send("d")
        shown = sf.until("Checkers")
        fen = next(l for l in shown if l.startswith("Fen: "))[5:]
        check = bool(shown[-1][len("Checkers:"):].strip())
        sf.send("go perft 1")
        if sf.until("Nodes searched")[-1].endswith(" 0"):
            continue  # mate or stalemate
        if want_check and not check and rng.random() < 0.8:
            continue
        in_check += check
        found.append(fen)
    sf.close()
    return found


def Searches(path, fens, depth):
    engine = Process(path)
    engine.send("uci")
    engine.until("uciok")
    engine.send("isready")
    engine.until("readyok")
    for fen in fens:
        engine.send("ucinewgame")
        engine.send(f"position fen {fen}")
        engine.send(f"go depth {depth}")
        yield fen, [re.sub(r"\b(time|nps) \d+", r"\1 X", l) for l in engine.until("bestmove")]
    engine.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--depth", type=int, default=8)
    parser.add_argument("--positions", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    fens = Positions(args.positions, args.seed)
    for (fen, old), (_, new) in zip(Searches(args.old, fens, args.depth), Searches(args.new, fens, args.depth)):
        if old != new:
            print(f"search_diff: the searches differ on {fen} (depth {args.depth})")
            for a, b in zip(old + [""] * len(new), new + [""] * len(old)):
                if a != b:
                    print(f"  old: {a}\n  new: {b}")
                    break
            return 1
    print(f"search_diff: the same output on {len(fens)} positions at depth {args.depth}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
