#!/bin/sh
# Builds the Debian package of a build tree into a scratch directory and checks
# that it declares the game's dependencies and installs every file the desktop
# needs, the executable still carrying its resources.
# Usage: check_deb.sh <build-dir> <scratch-dir> <pentova-listres> [with-xvfb.sh]
# With the Xvfb runner it also starts the unpacked game up to its first frame.
set -eu
build=$1 scratch=$2 listres=$3 xvfb=${4:-}
rm -rf "$scratch"
mkdir -p "$scratch"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log"; echo "cpack failed"; exit 1; }
deb=$(ls "$scratch"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
fail=0
for dep in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libfontconfig1 fonts-dejavu-core; do
  printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$dep" ||
    { echo "missing dependency: $dep"; fail=1; }
done
id=io.github.tarvish.pentova
for f in ./usr/bin/pentova ./usr/share/applications/$id.desktop \
         ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/16x16/apps/$id.png \
         ./usr/share/icons/hicolor/32x32/apps/$id.png; do
  dpkg-deb -c "$deb" | awk '{print $6}' | grep -qx "$f" || { echo "missing from package: $f"; fail=1; }
done
dpkg-deb -x "$deb" "$scratch/root"
"$listres" "$scratch/root/usr/bin/pentova" | grep -q "BEOS:L:STD_ICON" ||
  { echo "installed executable lost its resources"; fail=1; }
if [ -n "$xvfb" ] && command -v Xvfb >/dev/null 2>&1; then
  KIT_EXIT_AFTER_FIRST_FRAME=1 timeout 60 bash "$xvfb" "$scratch/root/usr/bin/pentova" ||
    { echo "the packaged game did not start and show its window"; fail=1; }
fi
exit $fail
