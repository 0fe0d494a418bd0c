#!/usr/bin/env bash
# A dispatched program holds one copy of its code per processor path; each copy
# may use its own path's instructions only. Fails when popcount is found outside
# the popcnt and pext copies, or a BMI1/BMI2/LZCNT instruction outside the pext
# copy: code every processor runs (the start-up, the dispatch, a library routine
# shared between the copies) would then die on a processor without them.
#   tests/tools/path_instructions.sh OBJDUMP PROGRAM...
set -euo pipefail
objdump=$1
shift
status=0
for program in "$@"; do
  found=$("$objdump" -d --no-show-raw-insn -C "$program" | awk '
    /^[0-9a-f]+ <.*>:$/ { fn = $0; next }
    {
      n = split($0, field, "\t")
      if (n < 2) next
      split(field[2], word, " ")
      op = word[1]
      if (op == "popcnt") allowed = fn ~ /talvex_path_(popcnt|pext)::/
      else if (op ~ /^(pext|pdep|lzcnt|andn|blsr|blsi|blsmsk|bzhi|bextr|shlx|shrx|sarx|rorx|mulx)$/) allowed = fn ~ /talvex_path_pext::/
      else next
      if (!allowed) print op " in " fn
      else seen[op] = 1
    }
    END { if (!("pext" in seen)) print "no pext instruction in the pext copy" }' | sort | uniq -c)
  if [ -n "$found" ]; then
    echo "$program:"
    echo "$found"
    status=1
  fi
done
[ $status -eq 0 ] && echo "each path's instructions only in its copy: $*"
exit $status
