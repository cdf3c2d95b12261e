#!/usr/bin/env bash
# The game's start to its first frame on a private Xvfb, two builds side by
# side under an English locale (hyperfine, median of many runs): what a
# change costs the first frame.
#
#   bench/launch/first-frame.sh BASE_BUILD_DIR [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
base=${1:?usage: first-frame.sh BASE_BUILD_DIR [BUILD_DIR] [RUNS]}
build=${2:-$here/../../build/default}
runs=${3:-100}
for b in "$base" "$build"; do
  [ -x "$b/app/pentova" ] || { echo "no game in $b/app: build it first" >&2; exit 1; }
done
export KIT_EXIT_AFTER_FIRST_FRAME=1 KIT_DRIVER=x11 KIT_ACCESSIBILITY=0 LANG=en_US.UTF-8 LANGUAGE=en
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  hyperfine -N --warmup 5 --runs "$runs" -n base "$base/app/pentova" -n this "$build/app/pentova"
