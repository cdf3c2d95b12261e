#!/bin/sh
# The README's package and install commands on a clean clone of the
# repository's committed state, as a new user runs them: nothing built
# beforehand, nothing but what the commands build themselves.
# Usage: fresh_clone.sh <source-dir> <scratch-dir>
set -eu
source=$1 scratch=$2
# The README's install line strips.
readelf -S "$prefix/games/pentova" | grep -q ' \.symtab ' && { echo "the installed game is not stripped"; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch"
git clone -q "$source" "$scratch/pentova"
cd "$scratch/pentova"
scripts/package.sh || { echo "scripts/package.sh failed on a fresh clone"; exit 1; }
ls build/default/pentova_*.deb >/dev/null
prefix=$scratch/prefix
cmake --install build/default --prefix "$prefix" --strip >"$scratch/install.log" 2>&1 || {
  cat "$scratch/install.log"; echo "cmake --install failed on a fresh clone"; exit 1; }
for f in games/pentova games/pentova-coach games/pentova-trainer \
         share/icons/hicolor/16x16/apps/io.github.tarvish.pentova.trainer.png \
         share/icons/hicolor/256x256/apps/io.github.tarvish.pentova.png \
         share/icons/hicolor/scalable/apps/io.github.tarvish.pentova.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# The README's install line strips.
readelf -S "$prefix/games/pentova" | grep -q ' \.symtab ' && { echo "the installed game is not stripped"; exit 1; }
rm -rf "$scratch"
