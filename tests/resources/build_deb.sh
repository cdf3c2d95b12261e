#!/bin/sh
# Builds the Debian package of a build tree into a scratch directory, with
# cpack's output kept in a file and shown only when it fails.
# Usage: build_deb.sh <build-dir> <scratch-dir>
set -eu
build=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log"; echo "cpack failed"; exit 1; }
ls "$scratch"/*.deb
