#!/usr/bin/env bash
# Launch-to-first-frame time and peak resident memory of a kit program next to
# a plain SDL2 program that opens one window and presents one frame, under a
# private Xvfb. The kit program exits after its first presented frame
# (KIT_EXIT_AFTER_FIRST_FRAME=1).
#
#   bench/launch/run.sh [-b BUILD_DIR] [-r RUNS] [PROGRAM [ARG...]]
#
# PROGRAM defaults to the kit window demo of BUILD_DIR (default build/default);
# pass the game's binary to measure it the same way.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/default"
runs=40
while getopts "b:r:" opt; do
  case $opt in
    b) build=$(cd "$OPTARG" && pwd) ;;
    r) runs=$OPTARG ;;
    *) echo "usage: run.sh [-b BUILD_DIR] [-r RUNS] [PROGRAM [ARG...]]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
minimal="$build/bench/launch/launch_minimal"
if [ $# -eq 0 ]; then set -- "$build/tests/platform/sdl/kit_window_demo"; fi
for p in "$minimal" "$1"; do
  [ -x "$p" ] || { echo "run.sh: $p is missing; build it first (cmake --build $build)" >&2; exit 1; }
done
for tool in hyperfine /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is not installed (scripts/deps.sh test)" >&2; exit 1; }
done

if [ -z "${PENTOVA_LAUNCH_INNER:-}" ]; then
  PENTOVA_LAUNCH_INNER=1 exec "$root/tests/support/xvfb/with-xvfb.sh" "$0" -b "$build" -r "$runs" "$@"
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
kit=(env KIT_EXIT_AFTER_FIRST_FRAME=1 "$@")
# Quoted for hyperfine, which splits each command like a shell (-N: no shell started).
quote() { printf '%q ' "$@"; }
hyperfine -N --warmup 3 --runs "$runs" --style basic --export-csv "$out/time.csv" \
  -n minimal "$(quote env KIT_EXIT_AFTER_FIRST_FRAME=1 "$minimal")" \
  -n kit "$(quote "${kit[@]}")" >"$out/hyperfine.log"

# Peak RSS in KiB: the median of several runs.
peak() {
  for _ in $(seq 9); do /usr/bin/time -f %M -o "$out/rss" "$@" >/dev/null; cat "$out/rss"; done |
    sort -n | sed -n 5p
}
rss_min=$(peak env KIT_EXIT_AFTER_FIRST_FRAME=1 "$minimal")
rss_kit=$(peak "${kit[@]}")

awk -F, -v rmin="$rss_min" -v rkit="$rss_kit" -v prog="$1" '
  NR == 2 { tmin = $2 * 1000; smin = $3 * 1000 }
  NR == 3 { tkit = $2 * 1000; skit = $3 * 1000 }
  END {
    printf "%-10s %24s %16s\n", "", "first frame (ms)", "peak RSS (MiB)"
    printf "%-10s %15.1f +- %5.1f %16.1f\n", "minimal", tmin, smin, rmin / 1024
    printf "%-10s %15.1f +- %5.1f %16.1f\n", "kit", tkit, skit, rkit / 1024
    printf "%-10s %24.2fx %15.2fx   (target: within 1.20x)\n", "ratio", tkit / tmin, rkit / rmin
    printf "kit program: %s\n", prog
  }' "$out/time.csv"
