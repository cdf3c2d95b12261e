#!/usr/bin/env bash
# Runs a command under a private Xvfb and stops the server afterwards.
#   with-xvfb.sh [--noreset] COMMAND [ARG...]
# --noreset keeps the server as it is when its last client leaves, as on a
# desktop where a window manager stays connected.
# Xvfb picks a free display itself (-displayfd), so parallel runs never share
# one. DISPLAY is set for the command; WAYLAND_DISPLAY is cleared so SDL uses X11.
# Exit status: the command's, or 77 (skip) when Xvfb is not installed.
set -euo pipefail
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with-xvfb: Xvfb is not installed (apt-get install xvfb); skipping" >&2
  exit 77
fi
xvfb_args=()
if [ "${1:-}" = --noreset ]; then xvfb_args+=(-noreset); shift; fi
[ $# -gt 0 ] || { echo "usage: with-xvfb.sh [--noreset] COMMAND [ARG...]" >&2; exit 2; }
dir=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkfifo "$dir/displayfd"
Xvfb -displayfd 3 "${xvfb_args[@]}" -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/displayfd" 2>"$dir/xvfb.log" </dev/null &
xvfb_pid=$!
# Xvfb writes its display number once it accepts connections.
if ! read -r -t 20 num <"$dir/displayfd" || [ -z "$num" ]; then
  echo "with-xvfb: Xvfb did not start:" >&2; cat "$dir/xvfb.log" >&2; exit 1
fi
export DISPLAY=":$num"
unset WAYLAND_DISPLAY
status=0
"$@" || status=$?
exit $status
