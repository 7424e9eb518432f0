#!/usr/bin/env bash
# Installs the build under a prefix of its own into a scratch root, as `cmake --install
# --prefix` does, and checks that both installed manual pages name in FILES what the install
# put in place under that prefix.
set -uo pipefail
build=$1
here=$(dirname "$0")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

prefix=/opt/numtrn-check
if ! DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null; then
  echo "cmake --install failed" >&2
  exit 1
fi
status=0
for page in "$root$prefix"/share/man/man1/numtrn.1.gz "$root$prefix"/share/man/ru/man1/numtrn.1.gz; do
  if [ ! -f "$page" ]; then
    echo "$page was not installed" >&2
    status=1
    continue
  fi
  if ! zcat "$page" | grep -qxF ".I ${prefix//-/\\-}/bin/numtrn"; then
    echo "$page does not name the program under $prefix" >&2
    status=1
  fi
  bash "$here/check_files_exist.sh" "$root" "$page" || status=1
done
exit $status
