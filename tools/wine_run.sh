#!/usr/bin/env bash
# Runs a Windows program under wine; the windows-x64 build's CTest emulator.
#   tools/wine_run.sh [--console] PREFIX PROGRAM [ARGUMENTS...]
# PREFIX is the wine prefix (WINEPREFIX in the environment takes its place);
# it is made at the first start. With --console the program runs inside a
# pseudo-terminal (script), where wine gives it a console as its standard input.
# WINE64 names the loader; the default is Debian's /usr/lib/wine/wine64.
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

wine64="${WINE64:-}"
if [ -z "$wine64" ]; then
  for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      wine64="$candidate"
      break
    fi
  done
fi
if [ -z "$wine64" ]; then
  echo "wine_run.sh: no wine64 loader (Debian package wine64; tools/setup.sh --windows installs it)" >&2
  exit 127
fi
wineserver="${wine64%/*}/wineserver64"
[ -x "$wineserver" ] || wineserver="${wine64%/*}/wineserver"
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"

# A new prefix is made once, under a lock, before any program runs in it;
# wineboot takes several seconds and must have finished writing the registry.
ready="$WINEPREFIX/.talvex-ready"
if [ ! -f "$ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$ready" ]; then
      echo "wine_run.sh: making the wine prefix $WINEPREFIX" >&2
      "$wine64" wineboot --init >/dev/null 2>&1 || { echo "wine_run.sh: wineboot failed" >&2; exit 1; }
      "$wineserver" -w
      touch "$ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

if [ "$console" = 1 ]; then
  # Standard input is the pseudo-terminal, and so a console; the output goes
  # through a pipe, which keeps it plain text instead of a painted console.
  # script runs the command through a shell: every word is quoted for bash.
  command_text="set -o pipefail; $(printf '%q ' "$wine64" "$@") 2>&1 | cat"
  # script's own input must not end while the program runs: at its end script
  # types the end-of-file character into the terminal, which wine's raw console
  # reads as a key (Ctrl+@). A sleeping process holds that input open.
  coproc HOLD { exec sleep 3600; }
  trap 'kill "$HOLD_PID" 2>/dev/null || true' EXIT
  status=0
  SHELL=/bin/bash script -qec "$command_text" /dev/null <&"${HOLD[0]}" || status=$?
  exit "$status"
fi
exec "$wine64" "$@"
