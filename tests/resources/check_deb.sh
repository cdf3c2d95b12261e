#!/bin/sh
# Checks the package that build_deb.sh made: its Depends name exactly the
# packages of the libraries the programs load plus the font, once each; the
# libraries opened at run time are recommended, not required; the C++ runtime
# is the shared one and the programs are stripped as Debian strips; every
# program is in /usr/games with a manual page; the desktop files, all icon
# sizes, copyright and changelog are there; the game keeps its resources.
# Usage: check_deb.sh <scratch-dir> <pentova-listres> [with-xvfb.sh]
# With the Xvfb runner it also starts the unpacked game up to its first frame.
set -eu
scratch=$1 listres=$2 xvfb=${3:-}
deb=$(ls "$scratch"/*.deb)
root=$scratch/root
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|/$||' >"$scratch/contents"
fail=0
problem() { echo "$1"; fail=1; }
has() { grep -qx "./$1" "$scratch/contents"; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
dups=$(printf '%s\n' "$names" | sort | uniq -d)
[ -z "$dups" ] || problem "named more than once in Depends: $dups"
programs=$(sed -n 's|^\./usr/games/\([^/]*\)$|\1|p' "$scratch/contents")
[ -n "$programs" ] || problem "no programs in /usr/games"
needed=$(for p in $programs; do
  readelf -d "$root/usr/games/$p" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'
done | sort -u)
for dep in $names; do
  [ "$dep" = fonts-dejavu-core ] && continue
  libs=$(dpkg -L "$dep" 2>/dev/null | sed 's|.*/||' | sort -u)
  printf '%s\n' "$libs" | grep -qxF "$needed" ||
    problem "Depends names $dep, whose libraries no program loads"
done
for dep in libfreetype6 libstdc++6 fonts-dejavu-core; do
  printf '%s\n' "$names" | grep -qx "$dep" || problem "missing dependency: $dep"
done
recommends=$(dpkg-deb -f "$deb" Recommends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//')
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
# Opened at run time: fontconfig only for a missing font or character, SDL2 and
# Xlib by the SDL driver, HarfBuzz and FriBidi for text that needs shaping.
for dep in libsdl2-2.0-0 libx11-6 libfontconfig1 libharfbuzz0b libfribidi0; do
  printf '%s\n' "$names" | grep -qx "$dep" && problem "$dep is opened at run time: recommend it"
  printf '%s\n' "$recommends" | grep -qx "$dep" || problem "not recommended: $dep"
done
for p in $programs; do
  readelf -d "$root/usr/games/$p" | grep -q 'Shared library: \[libstdc++\.so\.6\]' ||
    problem "/usr/games/$p does not use the shared C++ runtime"
  readelf -S "$root/usr/games/$p" | grep -qE ' \.(comment|symtab) ' &&
    problem "/usr/games/$p is not stripped as Debian strips"
done

grep -q '^\./usr/bin/.' "$scratch/contents" && problem "programs outside /usr/games: $(grep '^\./usr/bin/.' "$scratch/contents")"
for p in pentova pentova-coach; do
  has "usr/games/$p" || problem "missing from package: /usr/games/$p"
done
for p in $programs; do
  has "usr/share/man/man6/$p.6.gz" || problem "no manual page for $p"
done
for page in "$(dirname "$0")"/../../man/*/*.6; do
  lang=$(basename "$(dirname "$page")")
  has "usr/share/man/$lang/man6/$(basename "$page").gz" || problem "no $lang manual page $(basename "$page")"
done
id=io.github.tarvish.pentova
for f in usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/doc/pentova/copyright usr/share/doc/pentova/changelog.gz; do
  has "$f" || problem "missing from package: /$f"
done
for size in 16 32 48 64 128 256; do
  icon=usr/share/icons/hicolor/${size}x$size/apps/$id.png
  if has "$icon"; then
    file "$root/$icon" | grep -q "PNG image data, $size x $size," ||
      problem "/$icon is not $size x $size: $(file -b "$root/$icon")"
  else
    problem "missing from package: /$icon"
  fi
done
for icon in $id $id.trainer; do
  for f in scalable/apps/$icon.svg symbolic/apps/$icon-symbolic.svg; do
    has "usr/share/icons/hicolor/$f" || problem "missing from package: /usr/share/icons/hicolor/$f"
    grep -q '<svg' "$root/usr/share/icons/hicolor/$f" 2>/dev/null ||
      problem "/usr/share/icons/hicolor/$f is not an SVG image"
  done
done
grep -qx 'Exec=/usr/games/pentova' "$root/usr/share/applications/$id.desktop" ||
  problem "the desktop entry does not run /usr/games/pentova"

"$listres" "$root/usr/games/pentova" | grep -q "BEOS:L:STD_ICON" ||
  problem "installed executable lost its resources"
if [ -n "$xvfb" ] && command -v Xvfb >/dev/null 2>&1; then
  KIT_EXIT_AFTER_FIRST_FRAME=1 timeout 60 bash "$xvfb" "$root/usr/games/pentova" ||
    problem "the packaged game did not start and show its window"
fi
exit $fail
