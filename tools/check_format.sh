#!/usr/bin/env bash
# Checks every C++ file of the tree against .clang-format and prints each one that differs, then
# how many. The exit status is 1 when any differs, 2 when clang-format is missing.
#
#   tools/check_format.sh          list the files that differ
#   tools/check_format.sh --fix    format those files in place
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check_format: clang-format is missing (Debian package clang-format)" >&2
  exit 2
fi
fix=false
[ "${1:-}" = "--fix" ] && fix=true

# The tracked files, else (outside a git checkout) every C++ file outside the build trees.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.cc' '*.h' '*.hpp')
else
  mapfile -t files < <(find . \( -name 'build*' -o -name '.*' \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' -o -name '*.hpp' \) -print | sed 's|^\./||' | sort)
fi

differ=0
for f in "${files[@]}"; do
  if ! clang-format --style=file "$f" | cmp -s - "$f"; then
    echo "$f"
    differ=$((differ + 1))
    if $fix; then clang-format --style=file -i "$f"; fi
  fi
done
verb=differ; $fix && verb="were formatted"
echo "check_format: $differ of ${#files[@]} files $verb ($(clang-format --version | sed 's/ *(.*//'))" >&2
$fix || [ "$differ" -eq 0 ]
