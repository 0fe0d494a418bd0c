#!/usr/bin/env bash
# Two builds of Talvex side by side on the bench: the measure of a change made
# for speed alone.
#   tools/bench_ab.sh BUILD_A BUILD_B [DEPTH]
# Runs each build's talvex-bench DEPTH (default 10) in turn, RUNS=N rounds
# (default 7): the machine's drift then falls on both builds alike. Every
# round's two searches must have searched the same nodes, as a change meant
# only to make the search faster keeps them; the script stops at the first
# round where they differ. It ends with each build's median and range of nodes
# per second and the ratio of the medians, B over A. Under `taskset -c CPU`
# both builds run on one core, which steadies the figures.
# CALLGRIND=1 adds the instructions each build spends on `talvex-bench 7`,
# counted by valgrind's callgrind: a figure that does not move with the
# machine's load, and a tie-breaker when the times alone cannot tell.
# Standard error says which round runs; the figures go to standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
usage="usage: tools/bench_ab.sh BUILD_A BUILD_B [DEPTH]"
a=${1:?$usage}
b=${2:?$usage}
depth=${3:-10}
runs=${RUNS:-7}
for build in "$a" "$b"; do
  if [ ! -x "$build/talvex-bench" ]; then
    echo "bench_ab: no $build/talvex-bench (build it with tools/pgo_build.sh $build, then cmake --build $build --target talvex-bench)" >&2
    exit 2
  fi
done

nps_a=()
nps_b=()
for ((round = 1; round <= runs; round++)); do
  printf 'bench_ab: round %d/%d\n' "$round" "$runs" >&2
  line_a=$("$a/talvex-bench" "$depth" | tail -1)
  line_b=$("$b/talvex-bench" "$depth" | tail -1)
  nodes_a="$(field_of nodes "$line_a") $(field_of qnodes "$line_a")"
  nodes_b="$(field_of nodes "$line_b") $(field_of qnodes "$line_b")"
  if [ "$nodes_a" != "$nodes_b" ]; then
    printf 'bench_ab: the builds searched different trees:\n  A: %s\n  B: %s\n' "$line_a" "$line_b" >&2
    exit 1
  fi
  nps_a+=("$(field_of nps "$line_a")")
  nps_b+=("$(field_of nps "$line_b")")
done

echo "nodes and qnodes at depth $depth: $nodes_a (the same in both)"
echo "A $a: nps median $(median_of "${nps_a[@]}") ($(range_of "${nps_a[@]}")) over $runs runs"
echo "B $b: nps median $(median_of "${nps_b[@]}") ($(range_of "${nps_b[@]}")) over $runs runs"
awk -v a="$(median_of "${nps_a[@]}")" -v b="$(median_of "${nps_b[@]}")" 'BEGIN { printf "B/A: %.3f\n", b / a }'

if [ "${CALLGRIND:-0}" = 1 ]; then
  command -v valgrind >/dev/null || apt_install valgrind
  for side in A B; do
    build=$a
    [ "$side" = B ] && build=$b
    printf 'bench_ab: callgrind, %s talvex-bench 7\n' "$build" >&2
    # The bench's summary on standard output, valgrind's count on standard error.
    log=$(mktemp)
    line=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/talvex-bench" 7 2>"$log" | tail -1)
    counted=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log")
    rm -f "$log"
    searched=$(($(field_of nodes "$line") + $(field_of qnodes "$line")))
    awk -v side="$side" -v i="$counted" -v n="$searched" \
      'BEGIN { printf "%s instructions, talvex-bench 7: %d, %.1f a node\n", side, i, i / n }'
  done
fi
