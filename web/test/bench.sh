#!/usr/bin/env bash
# The bench (depth 8, 18 positions) of the WebAssembly build under node beside
# the native build's, run in turn RUNS times (default 5): the node counts must
# be the same, and the speed ratio is the median of the pairs' ratios.
#   web/test/bench.sh [DEPTH]     (tools/web.sh bench)
# The native bench is $TALVEX_NATIVE_DIR/talvex-bench (default build/).
set -euo pipefail
cd "$(dirname "$0")/../.."
depth=${1:-8}
runs=${RUNS:-5}
native=${TALVEX_NATIVE_DIR:-build}/talvex-bench
wasm=build-wasm/talvex-bench.js
[ -x "$native" ] || { echo "bench: no $native (./test.sh builds it)" >&2; exit 1; }
[ -f "$wasm" ] || { echo "bench: no $wasm (tools/web.sh build)" >&2; exit 1; }
# Both on one core when taskset is there: the figures move less.
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(($(nproc) - 1))")
ratios=()
for ((i = 0; i < runs; i++)); do
  n=$("${pin[@]}" "$native" "$depth" | tail -1)
  # The loader would fetch the .wasm under node 18 and later; read it instead.
  w=$("${pin[@]}" node --no-experimental-fetch "$wasm" "$depth" | tail -1)
  echo "native: $n"
  echo "node:   $w"
  [ "${n%% ms *}" = "${w%% ms *}" ] || { echo "bench: node counts differ" >&2; exit 1; }
  ratios+=("$(awk -v a="${w##* nps }" -v b="${n##* nps }" 'BEGIN { printf "%.3f", a / b }')")
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 } END {
  printf "node/native speed: median %.2f, range %.2f to %.2f over %d runs\n", r[int((NR + 1) / 2)], r[1], r[NR], NR }'
