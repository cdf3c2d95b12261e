#!/bin/sh
# Runs Debian's package checker on the package that build_deb.sh made, with
# its pedantic and informational tags too; any tag fails. Skips (77) only when lintian cannot run at all.
# Usage: lintian_deb.sh <scratch-dir>
set -u
scratch=$1
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian is not installed (scripts/deps.sh test installs it); skipping"
  exit 77
fi
if ! lintian --version >"$scratch/lintian-version.log" 2>&1; then
  cat "$scratch/lintian-version.log"
  echo "lintian is installed but does not run; skipping"
  exit 77
fi
deb=$(ls "$scratch"/*.deb) || exit 1
# Run as root it says so on stderr; that line is no finding.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" \
  >"$scratch/lintian.log" 2>&1
status=$?
grep -v '^running with root privileges is not recommended!$' "$scratch/lintian.log"
if [ $status -ne 0 ] || grep -q '^[EWIPX]: ' "$scratch/lintian.log"; then
  echo "lintian --pedantic found tags in $(basename "$deb")"
  exit 1
fi
echo "lintian --pedantic: no tags"
