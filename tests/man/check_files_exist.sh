#!/usr/bin/env bash
# The FILES of an installed manual page (English or Russian) name what the install put in
# place: every path of the drill's there (a pattern may stand for several) is found under the
# root the package or the install was unpacked into, and the system's own, such as the terminfo
# database, on this system.
set -uo pipefail
root=$1
page=$2

paths=$(zcat -f "$page" | sed -n '/^\.SH \(FILES\|ФАЙЛЫ\)/,/^\.SH /p' | sed -n 's/^\.I //p' |
  sed 's/\\-/-/g')
[ -n "$paths" ] || { echo "$page lists no files" >&2; exit 1; }

status=0
while IFS= read -r path; do
  shopt -s nullglob
  # shellcheck disable=SC2206 # the path is a pattern on purpose
  if [[ $path == *numtrn* ]]; then
    found=("$root"$path)
  else
    found=($path)
  fi
  shopt -u nullglob
  if [ ${#found[@]} -eq 0 ] || [ ! -e "${found[0]}" ]; then
    echo "$page names $path, which the install does not hold" >&2
    status=1
  fi
done <<<"$paths"
exit $status
