#!/bin/sh
# The translated manual pages in man/<language>/ are what po4a makes of the
# English pages and man/po/ now: none is stale and every message is
# translated. Skipped (77) without po4a, which scripts/deps.sh test installs.
# Usage: man_pages_current.sh <source dir> <scratch dir>
set -eu
src=$1/man
work=$2/man
command -v po4a >/dev/null || { echo "po4a is not installed: skipped"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
cp -R "$src/." "$work/"
(cd "$work" && po4a --quiet po4a.cfg) || { echo "po4a failed on man/po4a.cfg"; exit 1; }
fix="run: cmake --build --preset default --target pentova-update-man, translate in man/po/ what it left empty or fuzzy, and run it again"
if ! diff -r "$src" "$work" >"$2/man.diff"; then
  cat "$2/man.diff"
  echo "man/ is not what po4a makes of it: $fix"
  exit 1
fi
status=0
for po in "$work"/po/*.po; do
  for kind in untranslated only-fuzzy; do
    left=$(msgattrib --"$kind" --no-obsolete "$po" | grep -c '^msgid ' || true)
    # The header is an entry of its own.
    [ "$left" -le 1 ] && continue
    echo "$(basename "$po"): $((left - 1)) messages $kind"
    status=1
  done
done
[ $status -eq 0 ] || echo "$fix"
exit $status
