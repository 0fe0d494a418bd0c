#!/usr/bin/env bash
# The tests of the WebAssembly build (tools/web.sh test), after tools/web.sh build:
#  1. the packed talvex-VERSION.tgz installed with npm into build-wasm/npm-check;
#  2. the native engine's session tests (GoogleTest programs of the native
#     build, run with TALVEX_BINARY set to the installed `talvex` command);
#  3. web/test/node_engine.test.mjs: the command beside the native engine;
#  4. web/test/browser.test.mjs: the module and the page in headless Chromium,
#     with screenshots of the page in build-wasm/screenshots.
# The native build is $TALVEX_NATIVE_DIR (default build/, which ./test.sh makes).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
native_dir=$(cd "${TALVEX_NATIVE_DIR:-build}" && pwd)
step() { printf '== web test: %s\n' "$*"; }
started=$(date +%s)

tgz=$(ls talvex-*.tgz 2>/dev/null | head -1)
[ -n "$tgz" ] || { echo "web test: no talvex-*.tgz; run tools/web.sh build" >&2; exit 1; }
[ -x "$native_dir/talvex" ] || { echo "web test: no $native_dir/talvex; run ./test.sh" >&2; exit 1; }

step "installing $tgz with npm"
check=build-wasm/npm-check
rm -rf "$check"
mkdir -p "$check"
(cd "$check" && npm init -y >/dev/null && npm install --no-audit --no-fund --silent "$root/$tgz")
talvex=$root/$check/node_modules/.bin/talvex
package=$root/$check/node_modules/talvex

step "the native session tests against the talvex command"
# Left out: the address-space limit (node reserves far more address space
# than any limit that would starve the table).
export TALVEX_BINARY=$talvex
for program in protocol_tests search_tests hash_tests; do
  "$native_dir/tests/$program" --gtest_brief=1 \
    --gtest_filter='-HashOption.NoMemoryForTheTableEndsTheEngineWithItsMessage'
done
unset TALVEX_BINARY

step "the talvex command and node module beside the native engine"
TALVEX_COMMAND=$talvex TALVEX_NATIVE=$native_dir/talvex TALVEX_PACKAGE=$package \
  node --test web/test/node_engine.test.mjs

step "the module and the page in headless Chromium"
shots=$root/build-wasm/screenshots
rm -rf "$shots"
TALVEX_SITE=$root/build-wasm/site TALVEX_NATIVE=$native_dir/talvex TALVEX_SCREENSHOTS=$shots \
  node --test web/test/browser.test.mjs
step "screenshots of the page: $(cd "$shots" && ls | sed "s|^|build-wasm/screenshots/|" | tr '\n' ' ')"

step "search speed beside the native engine (one round; tools/web.sh bench for more)"
RUNS=1 node web/test/speed.mjs "$native_dir" "$root/build-wasm" 8

step "done in $(($(date +%s) - started)) s"
