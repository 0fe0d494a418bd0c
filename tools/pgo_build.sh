#!/usr/bin/env bash
# Profile-guided release build of the engine and its tools in one build tree.
#   tools/pgo_build.sh BUILD_DIR [CMAKE_ARGS...]
# 1. builds talvex-bench and talvex-perft instrumented (TALVEX_PGO=GENERATE);
# 2. trains them: the bench at depth 7 and perft from the start position and Kiwipete;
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

mkdir -p "$dir"
: >"$log"
if [ "$(cat "$data/sources" 2>/dev/null)" != "$stamp" ]; then
  echo "pgo_build: the engine's sources are new to $dir: profile-guided build in 3 steps (about a minute on 2 cores)"
  step "1/3 configure and compile the instrumented bench and perft" \
    bash -c 'cmake --preset pgo-generate -B "$1" "${@:4}" && rm -rf "$2" &&
             cmake --build "$1" -j"$3" --target talvex-bench talvex-perft' _ "$dir" "$data" "$jobs" "$@"
  step "2/3 train them (bench depth 7, perft 5 and Kiwipete 4)" \
    bash -c '"$1/talvex-bench" 7 && "$1/talvex-perft" 5 && "$1/talvex-perft" 4 \
             "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"' _ "$dir"
  echo "$stamp" >"$data/sources"
  # The instrumented tools have done their work: none is left in the tree to be run
  # by hand, where it would be slow and would write into the training data.
  rm -f "$dir/talvex-bench" "$dir/talvex-perft"
  step "3/3 configure $dir to compile with the profile" \
    cmake --preset release -B "$dir" "$@"
  echo "pgo_build: profile ready in $((SECONDS - started)) s; 'cmake --build $dir' compiles with it"
else
  step "profile up to date; configure $dir" cmake --preset release -B "$dir" "$@"
fi
