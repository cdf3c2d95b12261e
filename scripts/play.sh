#!/usr/bin/env bash
# Builds the game (installing missing Debian packages first) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
cmake --preset default >/dev/null
cmake --build --preset default --target pentova -j "$(nproc)"
exec build/default/app/pentova "$@"
