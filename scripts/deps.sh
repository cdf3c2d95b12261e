#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game or the tests need.
# Usage: scripts/deps.sh [build|test|bench]   (test adds Xvfb, xdotool and validators;
# bench adds those and the toolkits of the launch benchmark's peer programs)
set -euo pipefail
kind=${1:-build}
pkgs=(build-essential cmake pkg-config ninja-build
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-dejavu-core
      libpng-dev libx11-dev libxtst-dev zlib1g-dev)
if [ "$kind" = test ] || [ "$kind" = bench ]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils
         desktop-file-utils appstream hyperfine time dpkg-dev file)
fi
if [ "$kind" = bench ]; then
  pkgs+=(libfltk1.3-dev libgtk-3-dev)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "error: packages missing (${missing[*]}) and not root; run as root or install them with: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq </dev/null
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
