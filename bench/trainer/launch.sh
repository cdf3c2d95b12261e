#!/usr/bin/env bash
# Start to first frame of pentova-trainer against the game's, measured with
# hyperfine under one private Xvfb: each program exits as soon as its first
# frame is on the screen (KIT_EXIT_AFTER_FIRST_FRAME=1). Prints both means
# and the trainer's ratio to the game.
#
#   bench/trainer/launch.sh [-b BUILD_DIR] [-r RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/default"
runs=40
while getopts "b:r:" opt; do
  case $opt in
    b) build=$(cd "$OPTARG" && pwd) ;;
    r) runs=$OPTARG ;;
    *) echo "usage: launch.sh [-b BUILD_DIR] [-r RUNS]" >&2; exit 2 ;;
  esac
done
command -v hyperfine >/dev/null || { echo "launch.sh: hyperfine is not installed (scripts/deps.sh test)" >&2; exit 1; }
game="$build/app/pentova"
trainer="$build/trainer/pentova-trainer"
for p in "$game" "$trainer"; do
  [ -x "$p" ] || { echo "launch.sh: $p is missing; build it first (cmake --build --preset default)" >&2; exit 1; }
done
out=$(mktemp)
trap 'rm -f "$out"' EXIT
export KIT_EXIT_AFTER_FIRST_FRAME=1
bash "$root/tests/support/xvfb/with-xvfb.sh" \
  hyperfine --warmup 5 --runs "$runs" --style basic --export-json "$out" "$game" "$trainer"
python3 - "$out" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
game, trainer = r[0]["mean"], r[1]["mean"]
print(f"pentova {game * 1000:.1f} ms, pentova-trainer {trainer * 1000:.1f} ms: "
      f"ratio {trainer / game:.2f} (goal at most 1.20)")
PY
