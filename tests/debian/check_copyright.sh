#!/usr/bin/env bash
# The Debian copyright file quotes the licences of LICENSE and LICENSE.fonts word for word, and
# every file its Files fields name is in the tree.
set -uo pipefail
top=$1
copyright=$top/debian/copyright
status=0

# The text of the stand-alone License paragraph of that name, with the continuation lines'
# leading blank and the "." of empty lines taken off.
licence_text() {
  awk -v name="$1" 'BEGIN { RS = ""; FS = "\n" }
    $1 == "License: " name {
      for (i = 2; i <= NF; i++) { line = substr($i, 2); print (line == "." ? "" : line) }
    }' "$copyright"
}

# The licence as its own file has it, from its first line of licence text on.
file_text() {
  sed -n "/^$2/,\$p" "$top/$1"
}

check_licence() {
  local name=$1 file=$2 first=$3
  if ! difference=$(diff <(file_text "$file" "$first") <(licence_text "$name")); then
    echo "debian/copyright's licence $name differs from $file:" >&2
    echo "$difference" >&2
    status=1
  fi
}
check_licence Expat LICENSE "Permission is hereby"
check_licence u_vga16 LICENSE.fonts "Copyright ©"

while read -r pattern; do
  if [ "$pattern" != "*" ] && ! compgen -G "$top/$pattern" >/dev/null; then
    echo "debian/copyright names $pattern, which is not in the tree" >&2
    status=1
  fi
done < <(sed -n 's/^Files: //p' "$copyright" | tr ' ' '\n')
exit $status
