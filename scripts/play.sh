#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh normal
exec build/app/bear-rescue "$@"
