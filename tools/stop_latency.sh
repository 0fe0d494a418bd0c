#!/usr/bin/env bash
# How quickly a searching engine answers: the time from a command sent during
# "go" to the engine's answer, over several tries.
#   tools/stop_latency.sh [-c COMMAND] [-p POSITION] [-g GO] [-t TRIES] [-s SECONDS]
#   -c stop      "stop" -> "bestmove" (default)
#      isready   "isready" -> "readyok"
#      quit      "quit" -> the process has exited
#      none      nothing is sent: "GO" -> "bestmove", for a search that must end on its clock
#   -p POSITION  a "position ..." line (default: three positions in turn)
#   -g GO        the search command (default "go infinite")
#   -t TRIES     tries (default 7)
#   -s SECONDS   how long the engine searches before the command (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
engine=${ENGINE:-build/talvex}
command=stop
go="go infinite"
tries=7
think=1
positions=("position startpos"
           "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
           "position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1")
while getopts "c:p:g:t:s:" opt; do
  case $opt in
    c) command=$OPTARG ;;
    p) positions=("$OPTARG") ;;
    g) go=$OPTARG ;;
    t) tries=$OPTARG ;;
    s) think=$OPTARG ;;
    *) sed -n '4,13s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
  esac
done
case $command in
  stop) answer=bestmove ;;
  isready) answer=readyok ;;
  quit) answer="" ;;
  none) answer=bestmove ;;
  *) echo "unknown command: $command" >&2; exit 2 ;;
esac

times=()
for ((i = 0; i < tries; i++)); do
  coproc ENGINE_PROC { "$engine"; }
  pid=$ENGINE_PROC_PID
  # Copies of the pipes: bash closes the coprocess's own as soon as it has
  # exited, which would cut the read of its last output short.
  exec {out}<&"${ENGINE_PROC[0]}" {in}>&"${ENGINE_PROC[1]}"
  printf 'uci\nisready\n%s\n' "${positions[i % ${#positions[@]}]}" >&"$in"
  while IFS= read -r line <&"$out"; do [[ $line == readyok* ]] && break; done
  if [ "$command" = none ]; then
    start=$(date +%s%N)
    printf '%s\n' "$go" >&"$in"
  else
    printf '%s\n' "$go" >&"$in"
    sleep "$think"
    start=$(date +%s%N)
    printf '%s\n' "$command" >&"$in"
  fi
  if [ -n "$answer" ]; then
    while IFS= read -r line <&"$out"; do [[ $line == "$answer"* ]] && break; done
  else
    while IFS= read -r line <&"$out"; do :; done
  fi
  end=$(date +%s%N)
  [ "$command" = quit ] || printf 'quit\n' >&"$in" 2>/dev/null || true
  exec {in}>&- {out}<&-
  wait "$pid" 2>/dev/null || true
  times+=($(((end - start) / 1000)))
done
printf '%s\n' "${times[@]}" | sort -n | awk -v what="$command" -v go="$go" '{ a[NR] = $1 } END {
  label = what == "none" ? "\"" go "\" to bestmove" : what " answered";
  printf "%s, %d tries: median %.2f ms, min %.2f ms, max %.2f ms\n", label, NR, a[int((NR + 1) / 2)] / 1000, a[1] / 1000, a[NR] / 1000 }'
