#!/usr/bin/env bash
# The game next to a bare SDL2 window and to the board rebuilt in FLTK 1.3 and
# GTK 3, measured the same way from outside under one private Xvfb started
# with -noreset (as on a desktop, where a window manager stays connected):
# time from start until the window shows its first frame, peak resident
# memory, and click on Roll until the dice change. Prints medians and the
# game's ratios to each.
#
#   bench/launch/run.sh [-b BUILD_DIR] [-r RUNS] [-c ROLLS] [-s FILE] [-w | -a]
#
# -s writes the game's resident memory by mapping at its last first frame.
# -w runs them on native Wayland instead: a Weston (X11 back end, pixman
# renderer) inside the Xvfb, the programs without DISPLAY, each frame timed
# until it is on Weston's output; the peers there are GTK 3, a bare SDL2
# window and a raw wl_shm client.
# -a instead runs the game on a desktop where a screen reader listens (a
# private session and accessibility bus, a pyatspi client), with its
# accessibility bridge off and on: the start-up a reader costs.
#
# Peers missing from the build (FLTK or GTK development files not installed)
# are left out with a note.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/default"
runs=20
rolls=36
smaps=()
wayland=
reader=
while getopts "b:r:c:s:wa" opt; do
  case $opt in
    b) build=$(cd "$OPTARG" && pwd) ;;
    r) runs=$OPTARG ;;
    c) rolls=$OPTARG ;;
    s) smaps=(-s "$(realpath -m "$OPTARG")") ;;
    w) wayland=1 ;;
    a) reader=1 ;;
    *) echo "usage: run.sh [-b BUILD_DIR] [-r RUNS] [-c ROLLS] [-s FILE] [-w | -a]" >&2; exit 2 ;;
  esac
done
command -v Xvfb >/dev/null || { echo "run.sh: Xvfb is not installed (scripts/deps.sh test)" >&2; exit 1; }
probe="$build/bench/launch/launch_probe"
game="$build/app/pentova"
for p in "$probe" "$game" "$build/bench/launch/launch_minimal"; do
  [ -x "$p" ] || { echo "run.sh: $p is missing; build it first (cmake --build --preset default)" >&2; exit 1; }
done
if [ -n "$reader" ]; then
  echo "machine: $(nproc) cores, $(uname -r); $runs launches each, interleaved, a reader listening"
  exec /usr/bin/python3 -W ignore "$here/with_reader.py" "$probe" "$game" "$runs" "$rolls"
fi
programs=("pentova:board:$game" "sdl2-bare:fill:$build/bench/launch/launch_minimal")
for peer in fltk gtk; do
  if [ -x "$build/bench/launch/peer_$peer" ]; then
    programs+=("$peer:board:$build/bench/launch/peer_$peer")
  else
    echo "run.sh: peer_$peer not built (install its development package and reconfigure); left out" >&2
  fi
done

echo "machine: $(nproc) cores, $(uname -r); $runs launches each, interleaved"
if [ -z "$wayland" ]; then
  bash "$root/tests/support/xvfb/with-xvfb.sh" --noreset "$probe" -r "$runs" -c "$rolls" "${smaps[@]}" "${programs[@]}"
  exit
fi
command -v weston >/dev/null || { echo "run.sh: weston is not installed (scripts/deps.sh test)" >&2; exit 1; }
programs=("pentova:board:$game" "sdl2-bare:fill:$build/bench/launch/launch_minimal"
          "wl-shm:fill:$build/bench/launch/launch_wl_shm")
[ -x "$build/bench/launch/peer_gtk" ] && programs+=("gtk:board:$build/bench/launch/peer_gtk")
echo "on Weston $(weston --version | cut -d' ' -f2) (x11 back end, pixman renderer)"
bash "$root/tests/support/xvfb/with-xvfb.sh" --noreset bash "$here/weston-probe.sh" \
  "$probe" -r "$runs" -c "$rolls" "${smaps[@]}" "${programs[@]}"
