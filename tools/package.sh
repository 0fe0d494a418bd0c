#!/usr/bin/env bash
# Packs a built engine with cpack and checks what the package holds.
#   tools/package.sh linux     build/ -> build/talvex_VERSION_ARCH.deb, with
#                              talvex, talvex-perft and talvex-bench in /usr/bin and
#                              the licence in /usr/share/doc/talvex/copyright
#   tools/package.sh windows   build-windows-x64/ and build-windows-x86/ ->
#                              build-windows-x64/talvex-VERSION-windows.zip, with
#                              talvex-x64.exe, talvex-x86.exe, README.txt, LICENSE.txt
#                              and THIRD-PARTY.txt
# The builds must be there first (./test.sh, tools/test_windows.sh, or cmake --build).
# BUILD=DIR packs another build tree than build/ or build-windows-x64/.
set -euo pipefail
cd "$(dirname "$0")/.."
check() {
  local listing="$1"
  shift
  for file in "$@"; do
    grep -q "$file\$" <<<"$listing" || { echo "package.sh: $file is missing from the package" >&2; exit 1; }
  done
}
case "${1:-}" in
  linux)
    build=${BUILD:-build}
    (cd "$build" && cpack -G DEB)
    package="$(ls -t "$build"/talvex_*.deb | head -1)"
    listing="$(dpkg-deb --contents "$package")"
    check "$listing" ./usr/bin/talvex ./usr/bin/talvex-perft ./usr/bin/talvex-bench ./usr/share/doc/talvex/copyright
    ;;
  windows)
    build=${BUILD:-build-windows-x64}
    (cd "$build" && cpack -G ZIP)
    package="$(ls -t "$build"/talvex-*-windows.zip | head -1)"
    listing="$(cmake -E tar tf "$package")"
    check "$listing" /talvex-x64.exe /talvex-x86.exe /README.txt /LICENSE.txt /THIRD-PARTY.txt
    ;;
  *)
    echo "usage: tools/package.sh linux|windows" >&2
    exit 2
    ;;
esac
echo "$package:"
echo "$listing"
