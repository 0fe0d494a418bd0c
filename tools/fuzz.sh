#!/usr/bin/env bash
# Builds the libFuzzer target with clang and runs it on the seed corpus.
#   tools/fuzz.sh [SECONDS] [libFuzzer options...]
# SECONDS (default 60) bounds the run. New inputs go to build-fuzz/corpus; the
# seeds in tests/fuzz/corpus are read, never written. A finding is written to
# build-fuzz/ as crash-*, leak-* or timeout-*, and the run fails; replay one
# with build-fuzz/talvex-fuzz FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
seconds=${1:-60}
shift || true
if ! command -v clang++ >/dev/null || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  apt_install clang libclang-rt-dev || apt_install clang
fi
cmake --preset fuzz -DTALVEX_WERROR="${TALVEX_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target talvex-fuzz
mkdir -p build-fuzz/corpus
cd build-fuzz
./talvex-fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
  "$@" corpus ../tests/fuzz/corpus
