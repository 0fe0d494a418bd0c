#!/usr/bin/env bash
# Runs a Windows program under wine; the CTest emulator of both Windows builds.
#   tools/wine_run.sh [--console] PREFIX PROGRAM [ARGUMENTS...]
# PREFIX is the wine prefix (WINEPREFIX in the environment takes its place);
# it is made at the first start. With --console the program runs inside a
# pseudo-terminal (script), where wine gives it a console as its standard input.
# A 64-bit PROGRAM runs with wine64 in a 64-bit prefix, a 32-bit one with
# wine32 in a 32-bit prefix (as on 32-bit Windows); one prefix holds one kind.
# WINE64 and WINE32 name the loaders; the defaults are Debian's
# /usr/lib/wine/wine64 and /usr/lib/wine/wine (package wine32:i386).
set -euo pipefail
console=0
if [ "${1:-}" = "--console" ]; then
  console=1
  shift
fi
# wine wants the prefix as an absolute path.
WINEPREFIX="$(realpath -m "${WINEPREFIX:-$1}")"
export WINEPREFIX
shift
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono and no Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Console programs need no display.
export DISPLAY=

# The program's machine, from its PE header: 14c is i386, 8664 x86-64.
machine=""
if [ -f "${1:-}" ]; then
  header=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
  [ -n "$header" ] && machine=$(od -An -tx2 -j$((header + 4)) -N2 "$1" 2>/dev/null | tr -d ' ')
fi
if [ "$machine" = 14c ]; then
  export WINEARCH=win32
  loader="${WINE32:-/usr/lib/wine/wine}"
  if [ ! -x "$loader" ]; then
    echo "wine_run.sh: no 32-bit wine loader (Debian package wine32:i386; tools/setup.sh --windows installs it)" >&2
    exit 127
  fi
else
  loader="${WINE64:-}"
  if [ -z "$loader" ]; then
    for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)"; do
      if [ -n "$candidate" ] && [ -x "$candidate" ]; then
        loader="$candidate"
        break
      fi
    done
  fi
  if [ -z "$loader" ]; then
    echo "wine_run.sh: no wine64 loader (Debian package wine64; tools/setup.sh --windows installs it)" >&2
    exit 127
  fi
fi
wineserver="${loader%/*}/wineserver64"
[ -x "$wineserver" ] || wineserver="${loader%/*}/wineserver"
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"

# Wine runs with the address space laid out without randomisation (setarch
# -R), and so does every process it starts. Debian's wine has no preloader to
# hold the addresses Windows programs expect before Linux places anything, and
# Linux puts a 64-bit program's heap anywhere in the gigabyte after its code.
# The loader's code is at 0x7d000000: now and then a process found its heap on
# the pages that wine maps at 0x7ffe0000 ("failed to map the shared user data:
# c0000018") and died before it ran, and a CreateProcess in a test failed with
# error 1359. Without randomisation the heap follows the loader's code.
norandom=(setarch -R)
if ! setarch -R true 2>/dev/null; then
  echo "wine_run.sh: 'setarch -R' fails here: wine runs with a randomised address space, where a start may fail" >&2
  norandom=()
fi

# A new prefix is made once, under a lock, before any program runs in it;
# wineboot takes several seconds and must have finished writing the registry.
ready="$WINEPREFIX/.talvex-ready"
if [ ! -f "$ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$ready" ]; then
      echo "wine_run.sh: making the wine prefix $WINEPREFIX" >&2
      "${norandom[@]}" "$loader" wineboot --init >/dev/null 2>&1 || {
        echo "wine_run.sh: wineboot failed" >&2
        exit 1
      }
      "$wineserver" -w
      touch "$ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

# The prefix's server, started here to stay a minute after its last program
# ends. The server a wine program starts for itself ends the moment its last
# program does, and a program that connects in that moment is turned away
# ("wine client error:0: recvmsg: Connection reset by peer"): a test run
# starts one program after another, often two at once, and one in a few
# hundred starts failed so. When a server runs already, this one sees it and
# ends at once (status 2).
#
# A new server's first program also starts wine's own background programs
# (services.exe and the device hosts), which keep that program's standard
# output and error open as long as the server lasts: a test runner reading
# them would wait a minute for their end. So a new server's first program is
# started here, with no input or output, and the next program waits under the
# lock until it is done. Neither the server nor that program is handed the
# lock's descriptor, which would hold the lock as long as they last.
(
  flock 9
  if "$wineserver" -p60 </dev/null >/dev/null 2>&1 9>&-; then
    "${norandom[@]}" "$loader" cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$WINEPREFIX.lock"

if [ "$console" = 1 ]; then
  # Standard input is the pseudo-terminal, and so a console; the output goes
  # through a pipe, which keeps it plain text instead of a painted console.
  # script runs the command through a shell: every word is quoted for bash.
  command_text="set -o pipefail; $(printf '%q ' "${norandom[@]}" "$loader" "$@") 2>&1 | cat"
  # script's own input must not end while the program runs: at its end script
  # types the end-of-file character into the terminal, which wine's raw console
  # reads as a key (Ctrl+@). A sleeping process holds that input open.
  coproc HOLD { exec sleep 3600; }
  trap 'kill "$HOLD_PID" 2>/dev/null || true' EXIT
  status=0
  SHELL=/bin/bash script -qec "$command_text" /dev/null <&"${HOLD[0]}" || status=$?
  exit "$status"
fi
exec "${norandom[@]}" "$loader" "$@"
