#!/usr/bin/env bash
# The Windows builds, from the same source as the Linux one (installing the
# tools they need): both presets are built, the test programs of each run
# under wine (the 32-bit ones with wine32, where this machine runs 32-bit
# programs; elsewhere the output says they were not run), and the zip is packed.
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
  printf '\n== test_windows.sh [%d:%02d] step %d/6: %s\n' $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)) \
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
banner "the windows-x64 test programs under wine, one CTest test each (under a minute)"
ctest --preset windows-x64 -j"$(nproc)"
# The 64-bit engine picks its processor path as the Linux build does on this machine.
path_of() { sed -n 's/^\(processor path [a-z]*\) .*/\1/p'; }
windows_path="$(tools/wine_run.sh build-windows-x64/wine-prefix build-windows-x64/talvex-bench.exe 1 | path_of)"
echo "test_windows.sh: windows-x64 takes the ${windows_path:-(no path line)}"
if [ -x build/talvex-bench ]; then
  linux_path="$(build/talvex-bench 1 | path_of)"
  if [ "$windows_path" != "$linux_path" ]; then
    echo "test_windows.sh: the Linux build takes the $linux_path" >&2
    exit 1
  fi
fi
step "tests of windows-x64 under wine" "$t"

# Why the 32-bit test programs cannot run here, or nothing when they can: wine32
# must be installed and its loader, itself a 32-bit Linux program, must start.
cannot_run_32bit() {
  local loader="${WINE32:-/usr/lib/wine/wine}"
  if [ ! -x "$loader" ]; then
    echo "wine32 is not installed (Debian's wine32:i386; tools/setup.sh --windows installs it where it can)"
  elif ! "$loader" --version >/dev/null 2>&1; then
    echo "this machine does not run 32-bit programs (wine32's loader, a 32-bit Linux program, does not start)"
  fi
}

# Runs a build's bench (depth 8) under wine and prints "nodes N qnodes M" from
# its last line; shows the output and ends the script when the bench fails.
bench_counts() {
  local output counts
  if ! output="$(tools/wine_run.sh "build-$1/wine-prefix" "build-$1/talvex-bench.exe" 2>&1)"; then
    printf '%s\n' "$output" | tail -20 >&2
    echo "test_windows.sh: the $1 bench failed under wine" >&2
    exit 1
  fi
  counts="$(printf '%s\n' "$output" | sed -n 's/^bench: positions 18 depth 8 \(nodes [0-9]* qnodes [0-9]*\) .*/\1/p')"
  printf '%s\n' "${counts:-(no bench line)}"
}

t=$SECONDS
banner "the windows-x86 test programs under wine32, where this machine runs 32-bit programs (about a minute)"
reason="$(cannot_run_32bit)"
if [ -n "$reason" ]; then
  echo "test_windows.sh: the windows-x86 tests are not run: $reason."
  echo "test_windows.sh: the 32-bit build was compiled and linked only; this is not a failure."
  step "tests of windows-x86: not run" "$t"
else
  # The 32-bit bench first (its first start makes the wine prefix): its node
  # counts must be the 64-bit build's, which are the Linux build's.
  x86="$(bench_counts windows-x86)"
  x64="$(bench_counts windows-x64)"
  echo "test_windows.sh: bench depth 8: windows-x64 $x64; windows-x86 $x86"
  if [[ "$x86" != nodes* ]] || [ "$x86" != "$x64" ]; then
    echo "test_windows.sh: the 32-bit bench's counts differ from the 64-bit one's" >&2
    exit 1
  fi
  ctest --preset windows-x86 -j"$(nproc)"
  step "tests of windows-x86 under wine32" "$t"
fi

t=$SECONDS
banner "the zip (tools/package.sh windows)"
tools/package.sh windows
step "zip" "$t"

printf '\n== test_windows.sh [%d:%02d] done\n' $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60))
echo "Windows steps:"
cat "$times"
echo "all Windows steps: $((SECONDS - started)) s"
