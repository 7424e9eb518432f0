#!/usr/bin/env bash
# The English manual page lists the keys of the answer line as the README's table does: every
# row of the table, key and meaning, appears in the page's text.
set -uo pipefail
readme=$1
page=$2

text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | col -b | tr '\t\n' '  ' | tr -s ' ')
rows=$(sed -n '/^## Keys of the answer line/,/^## /p' "$readme" |
  grep '^| ' | grep -v '^| key |' | sed 's/^| \(.*\) | \(.*\) |$/\1 \2/')
[ -n "$rows" ] || { echo "no key table in $readme" >&2; exit 1; }

status=0
while IFS= read -r row; do
  if [[ "$text" != *"$row"* ]]; then
    echo "$page lacks the key row: $row" >&2
    status=1
  fi
done <<<"$rows"
exit $status
