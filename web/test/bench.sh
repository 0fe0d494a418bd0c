#!/usr/bin/env bash
# The bench (talvex-bench: the engine's own search over its fixed positions)
# of the WebAssembly build under node and in headless Chromium beside the
# native build's, RUNS rounds in turn (default 5): the node counts must be the
# same, and the speed ratios are the medians of the rounds'.
#   web/test/bench.sh [DEPTH]     (tools/web.sh bench; DEPTH 8 by default)
# The native bench is $TALVEX_NATIVE_DIR/talvex-bench (default build/).
set -euo pipefail
cd "$(dirname "$0")/../.."
native_dir=${TALVEX_NATIVE_DIR:-build}
[ -x "$native_dir/talvex-bench" ] || { echo "bench: no $native_dir/talvex-bench (./test.sh builds it)" >&2; exit 1; }
[ -f build-wasm/talvex-bench.js ] || { echo "bench: no build-wasm/talvex-bench.js (tools/web.sh build)" >&2; exit 1; }
RUNS=${RUNS:-5} node web/test/speed.mjs "$native_dir" build-wasm "${1:-8}"
