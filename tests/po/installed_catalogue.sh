#!/bin/sh
# Installs the build into a scratch prefix and runs the installed coach in
# German: its catalogue must be found beside the program, not in the build
# tree (so the prefix is outside it).
set -eu
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/pentova-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
coach=$(find "$prefix" -type f -name pentova-coach | head -n 1)
[ -n "$coach" ] || { echo "no installed pentova-coach under $prefix"; exit 1; }
out=$(env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE=de "$coach" --bogus 2>&1 || true)
printf '%s\n' "$out"
case $out in
  *"unbekanntes Argument"*) exit 0 ;;
  *) echo "the installed coach did not speak German"; exit 1 ;;
esac
