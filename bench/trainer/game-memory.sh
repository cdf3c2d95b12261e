#!/usr/bin/env bash
# Peak memory of the real pentova-trainer through a whole game: the window
# test that plays one by the advice under a private Xvfb (with the tests'
# cache file), the trainer's /proc status read every 50 ms. Prints its last
# reading before it exits: VmHWM (the peak RSS; it only grows) and the
# resident anonymous, file-backed and shared parts at that moment.
#
#   bench/trainer/game-memory.sh [-b BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/default"
while getopts "b:" opt; do
  case $opt in
    b) build=$(cd "$OPTARG" && pwd) ;;
    *) echo "usage: game-memory.sh [-b BUILD_DIR]" >&2; exit 2 ;;
  esac
done
trainer=$(realpath "$build/trainer/pentova-trainer")
tests="$build/tests/trainer/trainer_window_tests"
for p in "$trainer" "$tests" "$build/tests/trainer/carry.bin"; do
  [ -e "$p" ] || { echo "game-memory.sh: $p is missing; build and run the trainer tests first (ctest --preset default -R trainer)" >&2; exit 1; }
done
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$tests" --gtest_filter='*WholeGameFollowingTheAdvice*' >"$log" 2>&1 &
runner=$!
last=""
while kill -0 "$runner" 2>/dev/null; do
  # Only this build's trainer: others may run on the machine.
  for pid in $(pgrep -x pentova-trainer || true); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$trainer" ] || continue
    now=$(awk '/^(VmHWM|RssAnon|RssFile|RssShmem):/ {printf "%s %.1f MB  ", $1, $2 / 1024}' \
      "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$now" ] && last=$now
  done
  sleep 0.05
done
if ! wait "$runner"; then
  cat "$log" >&2
  echo "game-memory.sh: the whole-game test failed" >&2
  exit 1
fi
echo "pentova-trainer through a whole game: ${last:-never seen}"
