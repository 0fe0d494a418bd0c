#!/usr/bin/env bash
# The Windows builds, from the same source as the Linux one (installing the
# tools they need): both presets are built, the 64-bit test programs run
# under wine, and the zip is packed. The 32-bit build is compiled and linked
# only: this kernel does not load 32-bit executables.
# TALVEX_WERROR=ON in the environment makes every compiler warning an error (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
step() { printf '%s: %d s\n' "$1" $((SECONDS - $2)) >>"$times"; }
times="$(mktemp)"
trap 'rm -f "$times"' EXIT

t=$SECONDS
tools/setup.sh --windows
step "install" "$t"

for preset in windows-x64 windows-x86; do
  t=$SECONDS
  cmake --preset "$preset" -DTALVEX_WERROR="${TALVEX_WERROR:-OFF}"
  cmake --build --preset "$preset" -j"$(nproc)"
  step "build $preset" "$t"
done

t=$SECONDS
# A process start under wine fails now and then (CreateProcess in a test that runs the engine); a test
# program that fails is run once more before the step fails.
ctest --preset windows-x64 -j"$(nproc)" --repeat until-pass:2
step "tests of windows-x64 under wine" "$t"

t=$SECONDS
tools/package.sh windows
step "zip" "$t"

echo "Windows steps:"
cat "$times"
echo "all Windows steps: $((SECONDS - started)) s"
