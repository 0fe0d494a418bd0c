#!/usr/bin/env bash
# One scripted GUI session (set-up, positions, searches by depth and by time,
# isready and stop during a search, quit) with the engine under valgrind's
# memcheck; fails on any memory error, a definite leak or a wrong ending.
#   tools/memcheck.sh [ENGINE]   (default build/talvex)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
engine=${1:-build/talvex}
command -v valgrind >/dev/null || apt_install valgrind
[ -x "$engine" ] || { echo "memcheck: no engine at $engine" >&2; exit 2; }
out=$(mktemp)
log=$(mktemp)
trap 'rm -f "$out" "$log"' EXIT
# The engine drops lines that arrive while it searches, so each search's
# "bestmove" is awaited before the next command.
coproc ENGINE {
  valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
    --log-file="$log" "$engine"
}
send() { printf '%s\n' "$@" >&"${ENGINE[1]}"; }
await() {  # copies output to $out until a line starts with $1
  local line
  while IFS= read -r -t 120 line <&"${ENGINE[0]}"; do
    printf '%s\n' "$line" >>"$out"
    [[ $line == "$1"* ]] && return 0
  done
  echo "memcheck: no '$1' line" >&2
  return 1
}
ok=1
send uci "setoption name Hash value 2" isready ucinewgame && await readyok || ok=0
send "position startpos moves e2e4 e7e5 g1f3 b8c6" "go depth 4" && await bestmove || ok=0
send "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1 moves e1g1" \
  "go movetime 300" && await bestmove || ok=0
send "position fen rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3 moves e5f6" \
  "go wtime 3000 btime 3000" && await bestmove || ok=0
send "position fen 4k3/1P6/8/8/8/8/6p1/4K3 w - - 0 1" "go infinite"
sleep 2
send isready && await readyok || ok=0
send stop && await bestmove || ok=0
send "position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1" "go depth 2" && await bestmove || ok=0
send quit
pid=$ENGINE_PID
cat <&"${ENGINE[0]}" >>"$out" || true
set +e
wait "$pid"
status=$?
set -e
bestmoves=$(grep -c '^bestmove ' "$out" || true)
readys=$(grep -c '^readyok ' "$out" || true)
echo "memcheck: exit $status, $bestmoves bestmove lines, $readys readyok lines"
grep -E 'ERROR SUMMARY|definitely lost' "$log" || true
fail=0
[ "$status" -eq 1 ] || { echo "memcheck: expected exit code 1 after quit, got $status" >&2; fail=1; }
[ "$bestmoves" -eq 5 ] || { echo "memcheck: expected 5 bestmove lines" >&2; fail=1; }
[ "$readys" -eq 2 ] || { echo "memcheck: expected 2 readyok lines" >&2; fail=1; }
if grep -qE 'ERROR|white test_' "$out"; then echo "memcheck: self-check line in the output" >&2; fail=1; fi
[ "$ok" -eq 1 ] || fail=1
[ "$fail" -eq 0 ] || { cat "$log" >&2; exit 1; }
