#!/usr/bin/env bash
# A long game soak: tools/play_games.sh once per pairing of opponent and time control,
# one game at a time (two engines on two cores: parallel matches would bring time
# losses of their own), then a score table and one verdict.
#
# Usage: tools/soak.sh [-o OPPONENTS] [-t PLAN] [-e ENGINE_PATH] [-w WORK_DIR]
#   -o OPPONENTS  comma-separated opponents, each one play_games.sh knows (default
#                 fairymax,phalanx,hoichess,toga2,glaurung,ethereal-chess)
#   -t PLAN       comma-separated TIME_CONTROL=GAMES, time controls as play_games.sh
#                 takes them (default 0:01=24,0:02+0.1=20,0:10+0.1=8: 52 games an
#                 opponent, 312 in all); -t 0:01=2,0:02+0.1=2 is a quick try
#   -e ENGINE_PATH  the UCI engine to test (default: play_games.sh's)
#   -w WORK_DIR   one sub-directory per pairing (OPPONENT_TC, with that pairing's
#                 games, logs and play_games.sh's report in report.txt) and
#                 summary.txt (default: a new directory under ${TMPDIR:-/tmp})
#
# Exit status 0 when every pairing passed play_games.sh's checks (every game finished;
# no crash, hang, illegal move or time loss by Talvex, no "ERROR" or "white test_" in
# its output); 1 otherwise; 2 on a usage error. The opponents' own faults (their time
# losses, crashes) are counted in the table and do not fail the soak.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
opponents=fairymax,phalanx,hoichess,toga2,glaurung,ethereal-chess
plan=0:01=24,0:02+0.1=20,0:10+0.1=8
engine_args=()
work=""

usage() { sed -n '6,15s/^# \{0,1\}//p' "$0" >&2; exit 2; }
die() { echo "soak: $*" >&2; exit 2; }

while getopts "o:t:e:w:h" opt; do
  case $opt in
    o) opponents=$OPTARG ;;
    t) plan=$OPTARG ;;
    e) engine_args=(-e "$OPTARG") ;;
    w) work=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 0 ] || usage

IFS=, read -r -a opp_list <<<"$opponents"
IFS=, read -r -a plan_list <<<"$plan"
[ ${#opp_list[@]} -gt 0 ] || die "-o names no opponent"
[ ${#plan_list[@]} -gt 0 ] || die "-t names no time control"
tcs=() counts=()
for item in "${plan_list[@]}"; do
  [[ $item =~ ^([^=]+)=([1-9][0-9]*)$ ]] || die "-t wants TIME_CONTROL=GAMES items, not '$item'"
  tcs+=("${BASH_REMATCH[1]}") counts+=("${BASH_REMATCH[2]}")
done

if [ -z "$work" ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/talvex-soak.XXXXXX") || die "no work directory"
else
  mkdir -p "$work" || die "cannot make $work"
  work=$(cd "$work" && pwd)
fi

planned=0
for n in "${counts[@]}"; do planned=$((planned + n * ${#opp_list[@]})); done
echo "soak: ${#opp_list[@]} opponents x ${#tcs[@]} time controls, $planned games, work dir $work"
echo "started $(date '+%F %T')"

rows=() failed=() total_games=0 tw=0 td=0 tl=0 tot=0 too=0
soak_start=$(date +%s)
for opp in "${opp_list[@]}"; do
  for i in "${!tcs[@]}"; do
    tc=${tcs[$i]} n=${counts[$i]}
    dir=$work/${opp}_${tc//[:+]/_}
    mkdir -p "$dir"
    t0=$(date +%s)
    "$here/play_games.sh" -n "$n" -o "$opp" -t "$tc" "${engine_args[@]}" -w "$dir" >"$dir/report.txt" 2>&1
    status=$?
    secs=$(($(date +%s) - t0))
    tally=$(grep -a '^tally: ' "$dir/report.txt" | tail -1)
    read -r c w d l ot oo < <(awk '{ print $3, $5, $7, $9, $11, $13 }' <<<"$tally")
    if [ -z "$tally" ]; then c=0 w=0 d=0 l=0 ot=0 oo=0; fi
    case $status in
      0) verdict=ok ;;
      1) verdict=FAILED ;;
      *) verdict="SET-UP ERROR ($status)" ;;
    esac
    row=$(printf '%-15s %-9s %5s %5s %5s %5s %9s %9s %6ss  %s' \
      "$opp" "$tc" "$c/$n" "$w" "$d" "$l" "$ot" "$oo" "$secs" "$verdict")
    rows+=("$row")
    echo "$row"
    if [ "$status" -ne 0 ]; then
      failed+=("$opp at $tc: $dir/report.txt")
      # what play_games.sh saw, so that a fault is visible in the soak's own log
      sed -n '/^faults:/,$p' "$dir/report.txt" | sed 's/^/    /'
    fi
    total_games=$((total_games + c)) tw=$((tw + w)) td=$((td + d)) tl=$((tl + l))
    tot=$((tot + ot)) too=$((too + oo))
  done
done
wall=$(($(date +%s) - soak_start))

{
  echo
  echo "score of Talvex per pairing (games finished/asked, won, drawn, lost; opponent's faults):"
  printf '%-15s %-9s %5s %5s %5s %5s %9s %9s %7s  %s\n' \
    opponent tc games won drawn lost opp_time opp_other wall verdict
  printf '%s\n' "${rows[@]}"
  printf '%-15s %-9s %5s %5s %5s %5s %9s %9s %6ss\n' \
    total "" "$total_games/$planned" "$tw" "$td" "$tl" "$tot" "$too" "$wall"
  awk -v w="$tw" -v d="$td" -v n="$total_games" \
    'BEGIN { if (n > 0) printf "Talvex scored %.1f of %d (%.1f%%)\n", w + d / 2, n, 100 * (w + d / 2) / n }'
  if [ ${#failed[@]} -gt 0 ]; then
    echo "failed pairings:"
    printf '  %s\n' "${failed[@]}"
    echo "SOAK FAILED"
  else
    echo "SOAK OK"
  fi
} | tee "$work/summary.txt"
echo "finished $(date '+%F %T')"
[ ${#failed[@]} -eq 0 ]
