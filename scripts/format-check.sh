#!/usr/bin/env bash
# Fails, naming each file, when clang-format (with the repository's
# .clang-format) would change any tracked C or C++ file.
# Fix with: clang-format -i FILE...   (Debian 12's clang-format, version 14)
set -uo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format-check: clang-format is not installed; run scripts/deps.sh test" >&2
  exit 2
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
else
  mapfile -t files < <(find . -path ./build -prune -o -type f \
    \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print)
fi
[ ${#files[@]} -eq 0 ] && exit 0
# --dry-run --Werror reports "FILE:LINE:COL: error: code should be clang-formatted".
mapfile -t bad < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#bad[@]} -ne 0 ]; then
  echo "format-check: ${#bad[@]} file(s) not formatted ($(clang-format --version | head -1)):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  echo "format-check: run clang-format -i on them" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files formatted"
