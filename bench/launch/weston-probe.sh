#!/usr/bin/env bash
# Runs launch_probe against a private Weston inside the X display in DISPLAY:
#   weston-probe.sh PROBE ARG...
# The probe gets -w with Weston's output window; Weston is stopped afterwards.
set -euo pipefail
probe=$1
shift
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=wayland-launch
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 \
  --socket=$socket --no-config --idle-time=0 --log="$runtime/weston.log" </dev/null &
weston_pid=$!
trap 'kill $weston_pid 2>/dev/null || true; wait $weston_pid 2>/dev/null || true; rm -rf "$runtime"' EXIT
output=$(timeout 30 xdotool search --sync --onlyvisible --class '^Weston Compositor$' | head -1)
[ -n "$output" ] || { echo "weston-probe: Weston did not come up:" >&2; cat "$runtime/weston.log" >&2; exit 1; }
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket "$probe" -w "$output" "$@"
