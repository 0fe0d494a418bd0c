#!/usr/bin/env bash
# Search speed of Talvex's bench beside Toga II on the same positions.
#   tools/bench_compare.sh [DEPTH] [MOVETIME_MS]
# Talvex: talvex-bench DEPTH, (nodes + qnodes) per second.
# Toga II: "go movetime MOVETIME_MS" on every bench position, its total nodes
# over its total reported time. One engine runs at a time; in each round the
# bench runs four times, before Toga II's first position and after every sixth
# (SPREAD=K sets the count), and its rate for the round is the nodes of those
# runs over their time. So both figures of a round come from the same minute or
# so, and a machine whose speed drifts moves both alike: a single bench run
# beside a search of more than a minute gave ratios from 8.7 to 12.5 in three
# rounds on one busy day.
# RUNS=N (default 1) repeats the comparison and ends with the median and range
# of the rounds' ratios. Under `taskset -c CPU` both engines run on one core,
# which steadies the figures. Standard error says which engine runs and how far
# it has got; the figures go to standard output.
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
spread=${SPREAD:-4}
[[ $spread =~ ^[1-9][0-9]*$ ]] || { say "bench_compare: SPREAD is a count of bench runs, not '$spread'"$'\n'; exit 2; }
mapfile -t positions < <("$build/talvex-bench" --positions)
count=${#positions[@]}
ratios=()
for ((round = 1; round <= runs; round++)); do
  say "bench_compare: round $round/$runs: toga2, go movetime $movetime on $count positions (about $((count * (movetime / 1000 + 2))) s), talvex-bench $depth $spread times (b) ..."
  t=$SECONDS
  total_nodes=0
  total_ms=0
  talvex_nodes=0
  talvex_ms=0
  talvex_runs=0
  # Run k of the bench comes after position k * count / (spread - 1), rounded
  # down: the first before any position, the last after the last one.
  for ((i = 0; i <= count; i++)); do
    while (( talvex_runs < spread && i == (spread > 1 ? talvex_runs * count / (spread - 1) : 0) )); do
      say " b"
      line=$("$build/talvex-bench" "$depth" | tail -1)
      echo "talvex: $line"
      talvex_nodes=$((talvex_nodes + $(field_of nodes "$line") + $(field_of qnodes "$line")))
      talvex_ms=$((talvex_ms + $(field_of ms "$line")))
      talvex_runs=$((talvex_runs + 1))
    done
    ((i < count)) || break
    say " $((i + 1))"
    out=$( { printf 'uci\nsetoption name Hash value 16\nisready\nucinewgame\n%s\ngo movetime %s\n' "${positions[i]}" "$movetime"
             sleep $(( movetime / 1000 + 2 )); printf 'quit\n'; } | "$toga" )
    last=$(printf '%s\n' "$out" | grep -E '^info .*nodes [0-9]+' | grep -E ' time [0-9]+' | tail -1 || true)
    [ -n "$last" ] || continue
    total_nodes=$((total_nodes + $(field_of nodes "$last")))
    total_ms=$((total_ms + $(field_of time "$last")))
  done
  say " done, $((SECONDS - t)) s"$'\n'

  talvex_nps=$(( talvex_ms > 0 ? talvex_nodes * 1000 / talvex_ms : 0 ))
  echo "talvex: $talvex_runs runs, nodes $talvex_nodes ms $talvex_ms nps $talvex_nps"
  toga_nps=$(( total_ms > 0 ? total_nodes * 1000 / total_ms : 0 ))
  echo "toga2: nodes $total_nodes ms $total_ms nps $toga_nps"
  ratio=$(awk -v t="$talvex_nps" -v g="$toga_nps" 'BEGIN { if (g > 0) printf "%.2f", t / g }')
  echo "ratio talvex/toga2: $ratio"
  ratios+=("$ratio")
done
if ((runs > 1)); then
  echo "ratios: ${ratios[*]}; median $(median_of "${ratios[@]}"), range $(range_of "${ratios[@]}")"
fi
