#!/usr/bin/env bash
# Resident memory of the game before, during and after a storm of clicks,
# under a private Xvfb: idle, the peak while the clicks arrive, and once the
# game has worked through them (its CPU time stops growing).
#
#   bench/storm/run.sh [-b BUILD_DIR] [-n CLICKS] [-x X -y Y]
#
# The clicks go to window coordinates X,Y (default: the first die).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/default"
clicks=20000
x=40
y=60
while getopts "b:n:x:y:" opt; do
  case $opt in
    b) build=$(cd "$OPTARG" && pwd) ;;
    n) clicks=$OPTARG ;;
    x) x=$OPTARG ;;
    y) y=$OPTARG ;;
    *) echo "usage: run.sh [-b BUILD_DIR] [-n CLICKS] [-x X -y Y]" >&2; exit 2 ;;
  esac
done
game="$build/app/pentova"
[ -x "$game" ] || { echo "run.sh: $game is missing; build it first (cmake --build $build)" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "run.sh: xdotool is not installed (scripts/deps.sh test)" >&2; exit 1; }

if [ -z "${PENTOVA_STORM_INNER:-}" ]; then
  PENTOVA_STORM_INNER=1 exec "$root/tests/support/xvfb/with-xvfb.sh" "$0" -b "$build" -n "$clicks" -x "$x" -y "$y"
fi

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Waits until the game's CPU time stays put for a second.
settle() {
  local before after
  after=$(cpu_ticks "$1")
  while true; do
    before=$after
    sleep 1
    after=$(cpu_ticks "$1")
    [ "$before" = "$after" ] && return
  done
}

"$game" </dev/null >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT
window=
for _ in $(seq 100); do
  window=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "run.sh: the game's window did not appear" >&2; exit 1; }
settle "$pid"
idle=$(rss_kib "$pid")

peak=$idle
xdotool mousemove --window "$window" "$x" "$y" click --repeat "$clicks" --delay 0 1 &
storm=$!
while kill -0 "$storm" 2>/dev/null; do
  now=$(rss_kib "$pid")
  [ "$now" -gt "$peak" ] && peak=$now
  sleep 0.05
done
wait "$storm"
start=$(date +%s.%N)
while true; do
  now=$(rss_kib "$pid")
  [ "$now" -gt "$peak" ] && peak=$now
  before=$(cpu_ticks "$pid")
  sleep 0.5
  [ "$before" = "$(cpu_ticks "$pid")" ] && break
done
drained=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
settle "$pid"
after=$(rss_kib "$pid")
kill -0 "$pid" || { echo "run.sh: the game ended during the storm" >&2; exit 1; }
awk -v i="$idle" -v p="$peak" -v a="$after" -v n="$clicks" -v d="$drained" 'BEGIN {
  printf "%d clicks: idle %.1f MiB, peak %.1f MiB, after %.1f MiB (%.2fx idle), drained %ss after the last click\n",
         n, i / 1024, p / 1024, a / 1024, a / i, d }'
