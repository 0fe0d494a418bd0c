#!/usr/bin/env bash
# Builds what a package needs when it is not there yet, packs it with cpack and
# checks what the package holds.
#   tools/package.sh linux     build/ -> build/talvex_VERSION_ARCH.deb, with
#                              talvex, talvex-perft and talvex-bench in /usr/bin and
#                              the licence in /usr/share/doc/talvex/copyright
#   tools/package.sh windows   build-windows-x64/ and build-windows-x86/ ->
#                              build-windows-x64/talvex-VERSION-windows.zip, with
#                              talvex-x64.exe, talvex-x86.exe, README.txt, LICENSE.txt
#                              and THIRD-PARTY.txt
# A build tree that does not exist yet is configured without the tests (./test.sh and
# tools/test_windows.sh add them); one that exists is brought up to date as it is
# configured. The Linux build is the profile-guided one (tools/pgo_build.sh). Each step
# prints a line with its time; the compiler's output goes to BUILD_DIR/package-build.log,
# shown when a step fails. BUILD=DIR packs another, already configured, build tree than
# build/ or build-windows-x64/.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
jobs=$(nproc)
[ "$jobs" -le 2 ] || jobs=2
started=$SECONDS

# The commands a step needs, and the Debian package each comes in.
need() {
  local missing=()
  while [ $# -gt 0 ]; do
    command -v "$1" >/dev/null || missing+=("$1 (Debian package $2)")
    shift 2
  done
  if [ ${#missing[@]} -gt 0 ]; then
    printf 'package.sh: missing: %s\n' "${missing[@]}" >&2
    echo "package.sh: install them with apt-get install (or run tools/setup.sh${windows:+ --windows})" >&2
    exit 1
  fi
}

# A step with its output in LOG: step LOG WHAT COMMAND...
step() { run_step package.sh "$@"; }

# A tree that is not configured yet gets the engine and its tools only.
fresh_args() {
  [ -f "$1/CMakeCache.txt" ] || echo -DBUILD_TESTING=OFF
}

check() {
  local listing="$1"
  shift
  for file in "$@"; do
    grep -q "$file\$" <<<"$listing" || { echo "package.sh: $file is missing from the package" >&2; exit 1; }
  done
}
case "${1:-}" in
  linux)
    windows=""
    need cmake cmake g++ g++ make make cpack cmake dpkg-deb dpkg
    build=${BUILD:-build}
    if [ -z "${BUILD:-}" ]; then
      # shellcheck disable=SC2046
      tools/pgo_build.sh build $(fresh_args build) | sed -u 's/^/package.sh: /'
    elif [ ! -f "$build/CMakeCache.txt" ]; then
      echo "package.sh: $build is not a configured build tree" >&2
      exit 1
    fi
    log=$build/package-build.log
    : >"$log"
    step "$log" "compile $build (the engine and its tools; the tests when configured)" \
      cmake --build "$build" -j"$jobs"
    step "$log" "pack the Debian package (cpack)" bash -c 'cd "$1" && cpack -G DEB' _ "$build"
    package="$(ls -t "$build"/talvex_*.deb | head -1)"
    listing="$(dpkg-deb --contents "$package")"
    check "$listing" ./usr/bin/talvex ./usr/bin/talvex-perft ./usr/bin/talvex-bench ./usr/share/doc/talvex/copyright
    ;;
  windows)
    windows=1
    need cmake cmake make make cpack cmake x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix \
      i686-w64-mingw32-g++-posix g++-mingw-w64-i686-posix
    build=${BUILD:-build-windows-x64}
    if [ -z "${BUILD:-}" ]; then
      for preset in windows-x64 windows-x86; do
        log=build-$preset/package-build.log
        mkdir -p "build-$preset" && : >"$log"
        # shellcheck disable=SC2046
        step "$log" "configure $preset" cmake --preset "$preset" $(fresh_args "build-$preset")
        step "$log" "compile $preset (the engine and its tools, and the tests when configured)" \
          cmake --build --preset "$preset" -j"$jobs"
      done
    elif [ ! -f "$build/CMakeCache.txt" ]; then
      echo "package.sh: $build is not a configured build tree" >&2
      exit 1
    fi
    log=$build/package-build.log
    step "$log" "pack the zip (cpack)" bash -c 'cd "$1" && cpack -G ZIP' _ "$build"
    package="$(ls -t "$build"/talvex-*-windows.zip | head -1)"
    listing="$(cmake -E tar tf "$package")"
    check "$listing" /talvex-x64.exe /talvex-x86.exe /README.txt /LICENSE.txt /THIRD-PARTY.txt
    ;;
  *)
    echo "usage: tools/package.sh linux|windows" >&2
    exit 2
    ;;
esac
echo "package.sh: $package in $((SECONDS - started)) s:"
echo "$listing"
