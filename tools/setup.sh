#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine, when it is missing.
#   tools/setup.sh             the Linux build and its tests
#   tools/setup.sh --windows   also the Windows cross builds and their tests under
#                              wine: the mingw-w64 compilers with posix threads,
#                              wine64, GoogleTest's sources and script
set -euo pipefail
. "$(dirname "$0")/lib.sh"
need=()
command -v g++ >/dev/null || need+=(g++)
command -v cmake >/dev/null || need+=(cmake)
command -v make >/dev/null || need+=(make)
[ -f /usr/lib/x86_64-linux-gnu/libgtest.a ] || [ -f /usr/lib/libgtest.a ] || compgen -G "/usr/lib/*/libgtest.a" >/dev/null || need+=(libgtest-dev)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
if [ "${1:-}" = "--windows" ]; then
  command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix)
  command -v x86_64-w64-mingw32-gcc-posix >/dev/null || need+=(gcc-mingw-w64-x86-64-posix)
  command -v i686-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-i686-posix)
  command -v i686-w64-mingw32-gcc-posix >/dev/null || need+=(gcc-mingw-w64-i686-posix)
  [ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null || need+=(wine64)
  [ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
  command -v script >/dev/null || need+=(bsdutils)
fi
if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]} with apt-get"
  apt_install "${need[@]}"
fi
