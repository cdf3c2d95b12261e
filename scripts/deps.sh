#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game or the tests need.
# Usage: scripts/deps.sh [build|test|bench]   (test adds Xvfb, openbox, Weston, sway, xdotool,
# validators, a screen reader and its client; bench adds those and the toolkits of the launch
# benchmark's peer programs)
# Each step prints one line; apt's and dpkg's output goes to build/deps.log,
# which is shown when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-build}
pkgs=(build-essential cmake pkg-config ninja-build libexpected-dev
      libsdl2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
      libpng-dev libx11-dev libxtst-dev zlib1g-dev gettext
      libxcb1-dev libxcb-shm0-dev libxcb-xkb-dev libxkbcommon-x11-dev
      libwayland-dev wayland-protocols libxkbcommon-dev
      libdbus-1-dev               # the accessibility bridge's headers (libdbus is opened at run time)
      libharfbuzz-dev libfribidi-dev  # the shaper's headers (both are opened at run time)
      libdecor-0-plugin-1-cairo)  # title bar and close box on Wayland (SDL draws none)
if [ "$kind" = test ] || [ "$kind" = bench ]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils
         desktop-file-utils appstream hyperfine time dpkg-dev file lintian clang-format librsvg2-bin tzdata
         openbox weston sway grim wtype mutter dbus libglib2.0-bin libglib2.0-dev
         kwin-wayland plasma-wayland-protocols  # Wayland compositors, their screenshot and input tools
         at-spi2-core python3-pyatspi dbus-x11  # the accessibility bus and a reader's client
         orca speech-dispatcher  # a screen reader, its speech logged by the reader tests
         fonts-ipafont-gothic  # a font for the Japanese the default faces lack
         po4a)  # checks the translated manual pages against the English ones
fi
if [ "$kind" = bench ]; then
  pkgs+=(libfltk1.3-dev libgtk-3-dev)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
source scripts/steps.sh
if ! root_prefix; then
  echo "error: packages missing (${missing[*]}) and not root; run as root or install them with: apt-get install ${missing[*]}" >&2
  exit 1
fi
mkdir -p build
log=build/deps.log
: >"$log"
step "$log" "Updating the package lists..." "${SUDO[@]}" apt-get update
step "$log" "Installing ${missing[*]}..." \
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
