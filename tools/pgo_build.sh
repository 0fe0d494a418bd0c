#!/usr/bin/env bash
# Profile-guided release build of the engine and its tools in one build tree.
#   tools/pgo_build.sh BUILD_DIR [CMAKE_ARGS...]
# 1. builds talvex-bench and talvex-perft instrumented (TALVEX_PGO=GENERATE);
# 2. trains them: the bench at depth 7 and perft from the start position and Kiwipete;
# 3. configures the tree with TALVEX_PGO=USE, ready for `cmake --build BUILD_DIR`.
# The training is skipped while the engine's sources are those it was taken on.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:?usage: tools/pgo_build.sh BUILD_DIR [CMAKE_ARGS...]}
shift
data=$dir/pgo-data
stamp=$(cat CMakeLists.txt tools/pgo_build.sh tools/bench.cpp tools/perft.cpp tools/perft_main.cpp \
  $(find src -type f | sort) | sha1sum | cut -d' ' -f1)
jobs=$(nproc)
[ "$jobs" -le 2 ] || jobs=2

if [ "$(cat "$data/sources" 2>/dev/null)" != "$stamp" ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTALVEX_PGO=GENERATE "$@"
  rm -rf "$data"
  cmake --build "$dir" -j"$jobs" --target talvex-bench talvex-perft
  "$dir/talvex-bench" 7 >/dev/null
  "$dir/talvex-perft" 5 >/dev/null 2>&1
  "$dir/talvex-perft" 4 "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1" >/dev/null 2>&1
  echo "$stamp" >"$data/sources"
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTALVEX_PGO=USE "$@"
