#!/usr/bin/env bash
# Talvex as WebAssembly: the npm package (the `talvex` command under node and
# the browser module) and the page to play it.
#   tools/web.sh build   installs what is missing (Debian: emscripten, nodejs,
#                        npm, chromium; npm: the page's and tests' packages from
#                        web/package-lock.json), builds the preset wasm in
#                        build-wasm/, stages the package in build-wasm/package,
#                        packs it as talvex-VERSION.tgz at the top of the tree
#                        and puts the page together in build-wasm/site
#   tools/web.sh serve   serves the page on 127.0.0.1:$PORT (8080 if unset),
#                        cross-origin isolated, the module at /talvex.mjs
#   tools/web.sh test    the node tests (the native engine's session tests
#                        against the `talvex` command installed from the .tgz,
#                        node counts and answer times beside the native
#                        engine's) and the tests in headless Chromium
#   tools/web.sh bench   the bench under node beside the native one
# The native engine for the comparisons is build/talvex (./test.sh builds it),
# or $TALVEX_NATIVE_DIR/talvex.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-wasm
# Debian's emscripten runs its JS passes with whichever node is on the PATH:
# they need Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${JOBS:-2}

step() { printf '== web: %s\n' "$*"; }

install_debian() {
  local need=()
  command -v emcc >/dev/null || need+=(emscripten)
  command -v node >/dev/null || need+=(nodejs)
  command -v npm >/dev/null || need+=(npm)
  command -v cmake >/dev/null || need+=(cmake)
  command -v make >/dev/null || need+=(make)
  [ "${1:-}" = chromium ] && { command -v chromium >/dev/null || need+=(chromium); }
  [ -d /usr/share/nodejs/acorn ] || need+=(node-acorn)
  if [ ${#need[@]} -gt 0 ]; then
    step "installing ${need[*]} with apt-get"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${need[@]}"
  fi
}

project_version() {
  sed -n 's/^project(talvex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
}

# The page's and the tests' npm packages, exactly as the lock file has them.
install_npm() {
  if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    step "npm ci in web/ (page and test packages)"
    (cd web && npm ci --no-audit --no-fund)
  fi
}

build() {
  install_debian chromium
  install_npm
  step "configuring build-wasm (emscripten $(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p'))"
  # TALVEX_WERROR=ON in the environment makes every compiler warning an error (CI sets it).
  cmake --preset wasm -DTALVEX_WERROR="${TALVEX_WERROR:-OFF}" >/dev/null
  step "building talvex-engine and talvex-bench"
  cmake --build --preset wasm -j"$jobs"
  local version
  version=$(project_version)
  step "staging the npm package talvex $version in build-wasm/package"
  rm -rf "$build/package"
  mkdir -p "$build/package"
  cp -R web/talvex/. "$build/package/"
  cp "$build/talvex-engine.js" "$build/talvex-engine.wasm" "$build/package/"
  [ -f LICENSE ] && cp LICENSE "$build/package/LICENSE"
  (cd "$build/package" && npm pkg set version="$version")
  step "packing"
  rm -f talvex-*.tgz
  (cd "$build/package" && npm pack --silent --pack-destination "$root" >/dev/null)
  ls -l "talvex-$version.tgz"
  step "putting the page together in build-wasm/site"
  node web/site/assemble.mjs "$build/package" "$build/site"
  printf 'wasm: %s bytes (%s)\n' "$(stat -c %s "$build/talvex-engine.wasm")" "build-wasm/talvex-engine.wasm"
}

serve() {
  [ -d "$build/site" ] || { echo "web: no build-wasm/site; run tools/web.sh build first" >&2; exit 1; }
  exec node web/server.mjs "$build/site" "${PORT:-8080}"
}

case "${1:-}" in
  build) build ;;
  serve) serve ;;
  test) shift; exec bash web/test/run.sh "$@" ;;
  bench) shift; exec bash web/test/bench.sh "$@" ;;
  *) sed -n '2,19s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
esac
