#!/usr/bin/env bash
# Search speed of Talvex's bench beside Toga II on the same positions.
#   tools/bench_compare.sh [DEPTH] [MOVETIME_MS]
# Talvex: talvex-bench DEPTH, (nodes + qnodes) per second.
# Toga II: "go movetime MOVETIME_MS" on every bench position, its total nodes
# over its total reported time. Each engine runs alone, one after the other.
# RUNS=N (default 1) repeats the comparison and ends with the median and range
# of the rounds' ratios: this machine's speed drifts, and one round may mislead.
# Under `taskset -c CPU` both engines run on one core, which steadies the figures.
# Standard error says which engine runs and how far it has got; the figures go
# to standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
depth=${1:-10}
movetime=${2:-2000}
toga=${TOGA:-/usr/games/toga2}
build=${BUILD:-build}

say() { printf '%s' "$*" >&2; }
if [ ! -x "$toga" ]; then
  say "bench_compare: installing toga2 with apt-get ... "
  log=$(mktemp)
  if ! { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y toga2; } >"$log" 2>&1; then
    say $'failed:\n'
    cat "$log" >&2
    exit 1
  fi
  rm -f "$log"
  say $'done\n'
fi
if [ ! -x "$build/talvex-bench" ]; then
  say "bench_compare: no $build/talvex-bench: building it first"$'\n'
  tools/pgo_build.sh "$build" >&2 && cmake --build "$build" -j2 --target talvex-bench >/dev/null
fi

runs=${RUNS:-1}
count=$("$build/talvex-bench" --positions | wc -l)
ratios=()
for ((round = 1; round <= runs; round++)); do
  say "bench_compare: round $round/$runs: talvex-bench $depth ... "
  t=$SECONDS
  talvex_line=$("$build/talvex-bench" "$depth" | tail -1)
  say "$((SECONDS - t)) s"$'\n'
  echo "talvex: $talvex_line"

  say "bench_compare: round $round/$runs: toga2, go movetime $movetime on $count positions (about $((count * (movetime / 1000 + 2))) s) ..."
  t=$SECONDS
  total_nodes=0
  total_ms=0
  done_positions=0
  while IFS= read -r position; do
    done_positions=$((done_positions + 1))
    say " $done_positions"
    out=$( { printf 'uci\nsetoption name Hash value 16\nisready\nucinewgame\n%s\ngo movetime %s\n' "$position" "$movetime"
             sleep $(( movetime / 1000 + 2 )); printf 'quit\n'; } | "$toga" )
    last=$(printf '%s\n' "$out" | grep -E '^info .*nodes [0-9]+' | grep -E ' time [0-9]+' | tail -1 || true)
    [ -n "$last" ] || continue
    nodes=$(sed -E 's/.* nodes ([0-9]+).*/\1/' <<<"$last")
    ms=$(sed -E 's/.* time ([0-9]+).*/\1/' <<<"$last")
    total_nodes=$((total_nodes + nodes))
    total_ms=$((total_ms + ms))
  done < <("$build/talvex-bench" --positions)
  say " done, $((SECONDS - t)) s"$'\n'

  toga_nps=$(( total_ms > 0 ? total_nodes * 1000 / total_ms : 0 ))
  talvex_nps=$(sed -E 's/.* nps ([0-9]+).*/\1/' <<<"$talvex_line")
  echo "toga2: nodes $total_nodes ms $total_ms nps $toga_nps"
  ratio=$(awk -v t="$talvex_nps" -v g="$toga_nps" 'BEGIN { if (g > 0) printf "%.2f", t / g }')
  echo "ratio talvex/toga2: $ratio"
  ratios+=("$ratio")
done
if ((runs > 1)); then
  echo "ratios: ${ratios[*]}; median $(median_of "${ratios[@]}"), range $(range_of "${ratios[@]}")"
fi
