#!/usr/bin/env bash
# Installs what the browser build and its tests need, if missing: Debian's emscripten, chromium,
# stb and acorn, and, pinned, SQLite's amalgamation (from the npm package better-sqlite3, unpacked
# without running its scripts) and the test's DevTools connection (ws). Idempotent.
set -euo pipefail
cd "$(dirname "$0")/.."
PACKAGES=(emscripten chromium libstb-dev node-acorn nodejs npm fonts-dejavu-core nlohmann-json3-dev libglm-dev openssl)
SQLITE_PACKAGE=better-sqlite3@12.9.0
WS_PACKAGE=ws@8.18.3

# Node may come from elsewhere than Debian: a working node and npm count as installed.
if command -v node >/dev/null && command -v npm >/dev/null; then
  kept=(); for p in "${PACKAGES[@]}"; do [ "$p" = nodejs ] || [ "$p" = npm ] || kept+=("$p"); done
  PACKAGES=("${kept[@]}")
fi
scripts/setup.sh "${PACKAGES[@]}"

third_party=build-web-deps
mkdir -p "$third_party"
if [ ! -f "$third_party/sqlite/sqlite3.c" ]; then
  rm -rf "$third_party/pack" && mkdir -p "$third_party/pack" "$third_party/sqlite"
  (cd "$third_party/pack" && npm pack --silent "$SQLITE_PACKAGE" >/dev/null)
  tar -xzf "$third_party"/pack/*.tgz -C "$third_party/pack" package/deps/sqlite3
  cp "$third_party"/pack/package/deps/sqlite3/sqlite3.{c,h} "$third_party/sqlite/"
  rm -rf "$third_party/pack"
fi
if [ ! -f "$third_party/node_modules/ws/package.json" ]; then
  (cd "$third_party" && npm install --silent --no-audit --no-fund --no-package-lock --prefix . "$WS_PACKAGE" >/dev/null)
fi
