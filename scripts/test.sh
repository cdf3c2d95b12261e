#!/usr/bin/env bash
# Checks the formatting, then builds and runs every test: the normal build,
# AddressSanitizer + UBSan, and ThreadSanitizer for the platform layer.
# Installs missing Debian packages first.
# Tests that need a display start their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)
status=0
echo "=== format"
bash scripts/format-check.sh || status=1
run() {  # preset
  echo "=== $1: configure and build"
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  echo "=== $1: tests"
  ctest --preset "$1" -j "$jobs" || status=1
}
presets=(${PENTOVA_TEST_PRESETS:-default asan tsan})
for p in "${presets[@]}"; do run "$p"; done
if [ $status -ne 0 ]; then echo "=== some tests failed"; fi
exit $status
