#!/usr/bin/env bash
# Builds the browser build if needed and plays it in headless Chromium (tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only
node --test --test-concurrency=1 tests/web/
