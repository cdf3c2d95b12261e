#!/usr/bin/env bash
# Builds the game and its tools (installing missing Debian packages first) and
# starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
cmake --preset default >/dev/null
cmake --build --preset default --target pentova_programs -j "$(nproc)"
exec build/default/app/pentova "$@"
