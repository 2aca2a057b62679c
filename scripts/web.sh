#!/usr/bin/env bash
# Builds the browser build if needed and serves it: web.sh [--port N] [--lan] [--build-only]
# The page is at http://127.0.0.1:8080/ unless --port says otherwise; --lan serves it on the
# local network too, for a phone.
set -euo pipefail
cd "$(dirname "$0")/.."
serve_args=()
build_only=false
while [ $# -gt 0 ]; do
  case "$1" in
    --port) [ $# -ge 2 ] || { echo "usage: web.sh [--port N] [--lan] [--build-only]" >&2; exit 2; }
            serve_args+=(--port "$2"); shift 2 ;;
    --lan) serve_args+=(--lan); shift ;;
    --build-only) build_only=true; shift ;;
    *) echo "usage: web.sh [--port N] [--lan] [--build-only]" >&2; exit 2 ;;
  esac
done
scripts/web_setup.sh
# emcc's optimiser is node code that needs acorn, which Debian keeps in its own node folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBEAR_SQLITE_AMALGAMATION="$PWD/build-web-deps/sqlite" >/dev/null
fi
cmake --build build-web -j "$(nproc)"
$build_only && exit 0
exec node scripts/web_serve.mjs build-web/web "${serve_args[@]+"${serve_args[@]}"}"
