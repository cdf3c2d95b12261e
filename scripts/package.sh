#!/usr/bin/env bash
# Builds the Debian package of the game, build/default/pentova_<version>_<arch>.deb;
# with --install also installs it. Each step prints one line; the output of
# the build, cpack, apt and dpkg goes to build/package.log, shown on failure.
# Usage: scripts/package.sh [--install]
set -euo pipefail
cd "$(dirname "$0")/.."
install=
case ${1:-} in
  "") ;;
  --install) install=1 ;;
  *) echo "usage: scripts/package.sh [--install]" >&2; exit 2 ;;
esac
bash scripts/deps.sh build
source scripts/steps.sh
mkdir -p build
log=build/package.log
: >"$log"
step "$log" "Configuring..." cmake --preset default
step "$log" "Building the programs..." \
  cmake --build --preset default --target pentova_programs -j "$(nproc)"
rm -f build/default/pentova_*.deb
step "$log" "Making the package..." cpack -G DEB --config build/default/CPackConfig.cmake -B build/default
deb=$(ls build/default/pentova_*.deb)
echo "Package: $deb"
[ -n "$install" ] || exit 0
if ! root_prefix; then
  echo "error: installing needs root; run as root: apt-get install ./$deb" >&2
  exit 1
fi
step "$log" "Installing $deb..." \
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb"
echo "Installed: start Pentova from the desktop's menu, or run /usr/games/pentova"
