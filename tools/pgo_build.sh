#!/usr/bin/env bash
# Profile-guided release build of the engine and its tools in one build tree.
#   tools/pgo_build.sh BUILD_DIR [CMAKE_ARGS...]
# 1. builds the engine, talvex-bench and talvex-perft instrumented (TALVEX_PGO=GENERATE);
# 2. trains them: the bench at depth 7, the engine on the bench's positions, and
#    perft from the start position and Kiwipete;
# 3. removes the instrumented tools and configures the tree with TALVEX_PGO=USE,
#    ready for `cmake --build BUILD_DIR`, which compiles every executable with the profile.
# The training is skipped while the engine's sources are those it was taken on.
# Each step prints one line on standard output; what CMake and the compiler
# write goes to BUILD_DIR/pgo-build.log, shown when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
dir=${1:?usage: tools/pgo_build.sh BUILD_DIR [CMAKE_ARGS...]}
shift
data=$dir/pgo-data
log=$dir/pgo-build.log
stamp=$(cat CMakeLists.txt tools/pgo_build.sh tools/bench.cpp tools/perft.cpp tools/perft_main.cpp tools/legal_count.h \
  $(find src -type f | sort) | sha1sum | cut -d' ' -f1)
jobs=$(nproc)
[ "$jobs" -le 2 ] || jobs=2
started=$SECONDS

# A step with its output in the log.
step() { run_step pgo_build "$log" "$@"; }

# The engine itself, over its pipe as a GUI drives it: "go depth 7" on each of
# the bench's positions, each after the last one's "bestmove".
train_engine() {
  local position
  coproc engine { "$dir/talvex"; }
  engine_exchange "${engine[1]}" "${engine[0]}" $'uci\nisready' readyok >/dev/null
  while IFS= read -r position; do
    engine_exchange "${engine[1]}" "${engine[0]}" $'ucinewgame\n'"$position"$'\ngo depth 7' bestmove >/dev/null
  done <"$dir/bench-positions"
  printf 'quit\n' >&"${engine[1]}"
  wait "$engine_PID" || true  # "quit" ends the engine with exit status 1
}

# Trains the three programs. A dispatched build (one copy of the code per
# processor path, picked at start-up) is trained once per path, TALVEX_CPU_PATH
# naming it, and each copy keeps the counts of its own run only: every run writes
# every copy's file, and the sum of the runs would make each copy look colder than
# it is. A path this processor cannot take keeps no counts and is compiled
# without a profile. The shared start-up code keeps the counts of the last run.
train() {
  local kiwipete="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
  local paths="this-build" trained="$dir/pgo-trained" path taken other
  [ -d "$dir/cpu-paths" ] && paths="generic popcnt pext"
  "$dir/talvex-bench" --positions >"$dir/bench-positions"
  rm -rf "$trained" && mkdir -p "$trained"
  for path in $paths; do
    rm -rf "$data"
    export TALVEX_CPU_PATH=$path
    taken=$("$dir/talvex-bench" 7 | sed -n 's/^processor path \([a-z]*\) .*/\1/p')
    "$dir/talvex-perft" 5 >/dev/null
    "$dir/talvex-perft" 4 "$kiwipete" >/dev/null
    train_engine
    unset TALVEX_CPU_PATH
    echo "asked for the $path path, took $taken"
    [ "$paths" = "this-build" ] && break
    for other in generic popcnt pext; do
      [ "$other" = "$taken" ] || find "$data" -name "*#cpu-paths#$other#*" -delete
    done
    find "$data" -name "*#cpu-paths#$taken#*" -exec mv {} "$trained/" \;
  done
  mv "$trained"/* "$data/" 2>/dev/null || true
  rm -rf "$trained" "$dir/bench-positions"
}

mkdir -p "$dir"
: >"$log"
if [ "$(cat "$data/sources" 2>/dev/null)" != "$stamp" ]; then
  echo "pgo_build: the engine's sources are new to $dir: profile-guided build in 3 steps (about a minute on 2 cores)"
  step "1/3 configure and compile the instrumented engine, bench and perft" \
    bash -c 'cmake --preset pgo-generate -B "$1" "${@:4}" && rm -rf "$2" &&
             cmake --build "$1" -j"$3" --target talvex talvex-bench talvex-perft' _ "$dir" "$data" "$jobs" "$@"
  step "2/3 train them on each processor path (bench depth 7, the engine on the bench's positions, perft)" train
  echo "$stamp" >"$data/sources"
  # The instrumented tools have done their work: none is left in the tree to be run
  # by hand, where it would be slow and would write into the training data.
  rm -f "$dir/talvex" "$dir/talvex-bench" "$dir/talvex-perft"
  step "3/3 configure $dir to compile with the profile" \
    cmake --preset release -B "$dir" "$@"
  echo "pgo_build: profile ready in $((SECONDS - started)) s; 'cmake --build $dir' compiles with it"
else
  step "profile up to date; configure $dir" cmake --preset release -B "$dir" "$@"
fi
