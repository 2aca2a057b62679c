#!/usr/bin/env bash
# run_briefly.sh FUZZER DICTIONARY SEED_FOLDER...: a short fuzz pass that starts from the
# shipped levels and a few seeds of our own. FUZZ_SECONDS makes it longer (default 4). New inputs go to a throwaway folder; a
# finding is kept as crash-* in FUZZ_ARTIFACTS (default: the build's fuzz-findings folder).
set -euo pipefail
fuzzer="$1" dictionary="$2"
shift 2
seconds="${FUZZ_SECONDS:-4}"
artifacts="${FUZZ_ARTIFACTS:-$(dirname "$fuzzer")/fuzz-findings}"
mkdir -p "$artifacts"
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
  -dict="$dictionary" -artifact_prefix="$artifacts/" "$corpus" "$@"
