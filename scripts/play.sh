#!/usr/bin/env bash
# Builds the game and its tools (installing missing Debian packages first) and
# starts the game. Each step prints one line; the configure and build output
# goes to build/play.log, shown on failure.
# Usage: scripts/play.sh [ARGS...]   (the game's own: --help, --version)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
source scripts/steps.sh
mkdir -p build
log=build/play.log
: >"$log"
step "$log" "Configuring..." cmake --preset default
step "$log" "Building the game, the coach and the trainer..." \
  cmake --build --preset default --target pentova_programs -j "$(nproc)"
echo "Starting build/default/app/pentova"
exec build/default/app/pentova "$@"
