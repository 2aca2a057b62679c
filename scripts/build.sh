#!/usr/bin/env bash
# Configures and builds one build folder: build.sh [normal|sanitize|fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-normal}"
jobs="$(nproc)"
case "$kind" in
  normal)   dir=build;          flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) dir=build-sanitize; flags=(-DCMAKE_BUILD_TYPE=Debug -DBEAR_SANITIZE=ON -DBEAR_BUILD_BENCH=OFF) ;;
  fuzz)     dir=build-fuzz;     flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBEAR_FUZZ=ON -DBEAR_BUILD_RENDER=OFF
                                       -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14) ;;
  *) echo "usage: build.sh [normal|sanitize|fuzz]" >&2; exit 2 ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
fi
cmake --build "$dir" -j "$jobs"
