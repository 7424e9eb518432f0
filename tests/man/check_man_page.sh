#!/usr/bin/env bash
# Renders a manual page with every warning on, through groff and through man(1) as a reader
# would, and fails on any message either prints.
set -uo pipefail
page=$1
status=0

messages=$(groff -K utf8 -Tutf8 -ww -z -man "$page" 2>&1) || status=1
if [ -n "$messages" ]; then
  echo "groff on $page:" >&2
  echo "$messages" >&2
  status=1
fi

messages=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || status=1
if [ -n "$messages" ]; then
  echo "man on $page:" >&2
  echo "$messages" >&2
  status=1
fi

exit $status
