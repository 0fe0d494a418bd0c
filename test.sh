#!/usr/bin/env bash
# Builds everything and runs every test (installing the tools it needs).
#   ./test.sh              profile-guided release build in build/ (tools/pgo_build.sh)
#   ./test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
# TALVEX_WERROR=ON in the environment makes every compiler warning an error (CI sets it).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
dir=build
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  cmake --preset sanitize -DTALVEX_WERROR="${TALVEX_WERROR:-OFF}"
else
  # The release engine is built profile-guided: trained on the bench, then compiled with its counts.
  tools/pgo_build.sh "$dir" -DTALVEX_WERROR="${TALVEX_WERROR:-OFF}" -DBUILD_TESTING=ON
fi
cmake --build "$dir" -j"$(nproc)"
cd "$dir"
ctest --output-on-failure -j"$(nproc)" -LE deep
