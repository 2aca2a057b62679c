#!/usr/bin/env bash
# Fuzzes a target: fuzz.sh [FUZZER [WORK_DIR [SECONDS [SEED_DIR_OR_FLAG...]]]]
# Defaults: build/tests/fuzz/nrbf_reader_fuzz, build/tests/fuzz, 600 seconds, the object-file
# seeds. New inputs go to WORK_DIR/corpus; a crashing input is kept as WORK_DIR/crash-* and the
# exit status is non-zero. Further arguments are seed folders and fuzzer flags (-dict=FILE).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
fuzzer="${1:-$root/build/tests/fuzz/nrbf_reader_fuzz}"
work="${2:-$root/build/tests/fuzz}"
seconds="${3:-600}"
shift $(( $# < 3 ? $# : 3 ))
[ $# -gt 0 ] || set -- "$root/tests/fuzz/seeds"
mkdir -p "$work/corpus"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus" "$@"
