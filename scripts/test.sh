#!/usr/bin/env bash
# Sets up what is missing, builds the normal and the sanitizer build, and runs every test in both;
# then builds the browser build and plays it in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
scripts/build.sh normal
ctest --test-dir build --output-on-failure -j "$jobs"
scripts/build.sh sanitize
# GCC 12's runtime can mistake a malloc'd dynamic TLS block (Mesa's, for one) for an old glibc
# header when it intercepts __tls_get_addr, and its leak tracer then dies on the way out of a
# test that passed; leaving that interceptor off keeps the leak check itself.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
scripts/web_test.sh
