#!/usr/bin/env bash
# The Debian package on three kinds of x86-64 processor, as qemu's user-mode
# emulator runs a program for a chosen processor model:
#   core2duo  no popcount                -> the generic path
#   Nehalem   popcount, no BMI2          -> the popcnt path
#   Haswell   popcount, BMI1, BMI2       -> the pext path
# On each, the packaged talvex-bench must name the expected path and count the
# bench's signature (the node counts of this machine's build), and the packaged
# engine must answer a short scripted session exactly as it does natively (the
# times and rates masked).
#   tools/test_processors.sh [PACKAGE.deb]   default: the one in build/
# Only the bench and the session run under emulation: it is slow.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
started=$SECONDS

command -v qemu-x86_64 >/dev/null || apt_install qemu-user
command -v dpkg-deb >/dev/null || { echo "test_processors.sh: dpkg-deb is missing (Debian package dpkg)" >&2; exit 1; }
deb=${1:-$(ls build/talvex_*.deb 2>/dev/null | head -1)}
[ -f "$deb" ] || { echo "test_processors.sh: no package; make one with tools/package.sh linux" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
bin=$work/root/usr/bin

# The signature: the summary line's node counts, from the bench at its own depth.
signature() { sed -n 's/^bench: \(positions [0-9]* depth [0-9]* nodes [0-9]* qnodes [0-9]*\) .*/\1/p'; }
path_of() { sed -n 's/^processor path \([a-z]*\) .*/\1/p'; }
# The session's output with what depends on the clock masked.
masked() { sed -E 's/ (time|nps) [0-9]+/ \1 T/g'; }

# A short UCI session, each search answered before the next command is sent (a
# line that arrives during a search is dropped, and the end of the input stops
# it); prints what the engine wrote and its exit status, then what it wrote to
# standard error (nothing; qemu's notes on processor features it does not emulate
# are left out).
#   session COMMAND...   the engine, as a command line
session() {
  coproc engine { "$@" 2>"$work/stderr"; }
  exchange() { engine_exchange "${engine[1]}" "${engine[0]}" "$@"; }
  exchange uci uciok &&
    exchange $'position startpos moves e2e4 c7c5 g1f3\ngo depth 6' bestmove &&
    exchange $'position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1\ngo depth 4' bestmove &&
    exchange $'position fen 8/P7/8/8/8/8/p7/K6k w - - 0 1\ngo depth 5' bestmove &&
    exchange isready readyok && printf 'quit\n' >&"${engine[1]}"
  local status=0
  wait "$engine_PID" || status=$?
  echo "exit status $status"
  grep -v '^qemu-x86_64: warning: TCG doesn.t support requested feature' "$work/stderr" || true
}

native_bench=$("$bin/talvex-bench")
expected=$(signature <<<"$native_bench")
native_path=$(path_of <<<"$native_bench")
[ -n "$expected" ] || { echo "test_processors.sh: the native bench printed no summary" >&2; exit 1; }
native_session=$(session "$bin/talvex" | masked)
echo "test_processors.sh: this machine: path $native_path, $expected"

failed=0
for model in core2duo:generic Nehalem:popcnt Haswell:pext; do
  cpu=${model%%:*} want=${model#*:}
  t=$SECONDS
  out=$(qemu-x86_64 -cpu "$cpu" "$bin/talvex-bench" 2>&1) || true
  got=$(signature <<<"$out")
  path=$(path_of <<<"$out")
  emulated_session=$(session qemu-x86_64 -cpu "$cpu" "$bin/talvex" | masked)
  problems=()
  [ "$path" = "$want" ] || problems+=("path '${path:-none}', expected $want")
  [ "$got" = "$expected" ] || problems+=("bench '${got:-none}'")
  [ "$emulated_session" = "$native_session" ] || problems+=("the session differs from the native one")
  if [ ${#problems[@]} -eq 0 ]; then
    echo "test_processors.sh: qemu -cpu $cpu: path $path, the same signature and session ($((SECONDS - t)) s)"
  else
    failed=1
    echo "test_processors.sh: qemu -cpu $cpu: FAILED: ${problems[*]}"
    tail -5 <<<"$out"
    diff <(echo "$native_session") <(echo "$emulated_session") | head -20 || true
  fi
done
echo "test_processors.sh: $((SECONDS - started)) s"
exit $failed
