#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine, when it is missing.
#   tools/setup.sh             the Linux build and its tests
#   tools/setup.sh --windows   also the Windows cross builds and their tests under
#                              wine: the mingw-w64 compilers with posix threads,
#                              wine64, GoogleTest's sources and script; and wine32
#                              for the 32-bit build's tests (from Debian's i386
#                              architecture, which is added to dpkg for it)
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

# wine32 runs the 32-bit build's tests. Where it cannot be had (no i386 packages
# for this system) the 32-bit build is still compiled, and tools/test_windows.sh
# says that its tests did not run.
if [ "${1:-}" = "--windows" ] && [ ! -x /usr/lib/wine/wine ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  if [ "$(dpkg --print-architecture 2>/dev/null)" != amd64 ]; then
    echo "setup: wine32 left out: Debian's wine32:i386 goes with an amd64 system, and this one is $(dpkg --print-architecture 2>/dev/null || echo unknown)"
  else
    echo "setup: installing wine32:i386 with apt-get (after 'dpkg --add-architecture i386' when i386 is not there)"
    if ! { dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386; } ||
      ! apt_install wine32:i386; then
      echo "setup: wine32 could not be installed: the 32-bit Windows build will be compiled, its tests not run" >&2
    fi
  fi
fi
