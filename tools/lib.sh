# Shared by the shell tools (sourced, not run): installing what a tool needs,
# running a long step with its output in a log, taking a median and a range, reading a
# figure off a line of output, and talking to an engine that runs as a coprocess.

# Installs the Debian packages named, through sudo when not run as root. The
# caller says which are missing; apt-get's own output goes to standard error.
apt_install() {
  [ $# -gt 0 ] || return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update >&2 && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "$@" >&2
}

# run_step TOOL LOG WHAT COMMAND...: runs COMMAND with its output appended to
# LOG, after "TOOL: WHAT ... " and before the seconds it took; on a failure
# shows the log's last lines and ends the script.
run_step() {
  local tool=$1 log=$2 what=$3
  shift 3
  printf '%s: %s ... ' "$tool" "$what"
  local t=$SECONDS
  if "$@" >>"$log" 2>&1; then
    printf '%d s\n' $((SECONDS - t))
  else
    printf 'failed\n'
    echo "---- the last lines of $log:" >&2
    tail -40 "$log" >&2
    exit 1
  fi
}

# The median of the numbers given (the lower middle one of an even count).
median_of() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }

# "LOW-HIGH", the smallest and the largest of the numbers given.
range_of() {
  local sorted
  sorted=$(printf '%s\n' "$@" | sort -g)
  printf '%s-%s' "$(head -1 <<<"$sorted")" "$(tail -1 <<<"$sorted")"
}

# field_of NAME LINE: the number after " NAME " in LINE (the bench's summary
# line, an engine's "info" line).
field_of() { sed -E "s/.* $1 ([0-9]+).*/\1/" <<<"$2"; }

# engine_exchange IN OUT LINES PREFIX: writes LINES to an engine's input (file
# descriptor IN) and prints what it answers (on OUT) up to and including the
# first line that starts with PREFIX; fails when its output ends before.
engine_exchange() {
  local line
  printf '%s\n' "$3" >&"$1"
  while IFS= read -r line <&"$2"; do
    printf '%s\n' "$line"
    [ "${line#"$4"}" = "$line" ] || return 0
  done
  return 1
}
