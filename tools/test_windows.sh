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
# A banner before each step: where the run is, and how long the step takes on a 2-core machine.
number=0
banner() {
  number=$((number + 1))
  printf '\n== test_windows.sh [%d:%02d] step %d/5: %s\n' $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)) \
    "$number" "$1"
}

t=$SECONDS
banner "the cross compilers, wine and GoogleTest's sources, when missing (tools/setup.sh --windows)"
tools/setup.sh --windows
step "install" "$t"

for preset in windows-x64 windows-x86; do
  t=$SECONDS
  banner "configure and build $preset: the engine, its tools and the test programs (a few minutes)"
  cmake --preset "$preset" -DTALVEX_WERROR="${TALVEX_WERROR:-OFF}" -DBUILD_TESTING=ON
  cmake --build --preset "$preset" -j"$(nproc)"
  step "build $preset" "$t"
done

t=$SECONDS
banner "the windows-x64 test programs under wine, one CTest test each (a few minutes)"
# A process start under wine fails now and then (CreateProcess in a test that runs the engine); a test
# program that fails is run once more before the step fails.
ctest --preset windows-x64 -j"$(nproc)" --repeat until-pass:2
step "tests of windows-x64 under wine" "$t"

t=$SECONDS
banner "the zip (tools/package.sh windows)"
tools/package.sh windows
step "zip" "$t"

printf '\n== test_windows.sh [%d:%02d] done\n' $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60))
echo "Windows steps:"
cat "$times"
echo "all Windows steps: $((SECONDS - started)) s"
