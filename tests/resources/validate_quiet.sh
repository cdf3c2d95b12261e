#!/bin/sh
# Runs a validator; fails on a non-zero status or on any line it prints other
# than its success note, so warnings, infos and hints all count as failures.
out=$("$@" 2>&1)
status=$?
printf '%s\n' "$out"
[ $status -eq 0 ] || exit 1
printf '%s\n' "$out" | grep -v -e '^$' -e 'Validation was successful' | grep -q . && exit 1
exit 0
