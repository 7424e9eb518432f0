#!/usr/bin/env bash
# Builds the Debian package and its debug symbols with dpkg-buildpackage from a copy of the
# tree in build/deb (dpkg-buildpackage writes beside the tree it builds, so the checkout stays
# clean), checks them with lintian (errors and warnings fail; the informational, pedantic and
# experimental tags are shown), unpacks the package into a scratch root, validates the
# launcher and the software-centre description there, and runs the installed program: its
# --version, its command line and one short lesson in tmux, through the end-to-end tests of
# the default build.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
work=build/deb
source=$work/numtrn-$version
rm -rf "$work"
mkdir -p "$source"
# The tree as it is now, committed or not, without what git ignores.
files=()
while IFS= read -r -d '' file; do
  if [ -e "$file" ]; then files+=("$file"); fi
done < <(git ls-files -z --cached --others --exclude-standard)
tar -cf - "${files[@]}" | tar -xf - -C "$source"

log=$work/dpkg-buildpackage.log
if ! (cd "$source" && dpkg-buildpackage -us -uc -b -j"$jobs") >"$log" 2>&1; then
  tail -n 60 "$log" >&2
  echo "package: dpkg-buildpackage failed; see $log" >&2
  exit 1
fi
package=$work/numtrn_${version}_$arch.deb
symbols=$work/numtrn-dbgsym_${version}_$arch.deb
for file in "$package" "$symbols"; do
  echo "package: $file, $(stat -c %s "$file") bytes"
done
echo "package: Depends: $(dpkg-deb -f "$package" Depends)"

lintian --pedantic --info --display-experimental --fail-on error,warning "$work/numtrn_${version}_$arch.changes"

root=$work/root
dpkg -x "$package" "$root"
appstreamcli validate-tree --pedantic --no-net "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
program=$root/usr/bin/numtrn
said=$("$program" --version | head -n 1)
if [ "$said" != "numtrn $version" ]; then
  echo "package: the installed program says '$said', not 'numtrn $version'" >&2
  exit 1
fi
echo "package: $said"
# Without a display the window is refused for that reason alone: the module was found and
# loaded beside the installed program.
if refusal=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --window 2>&1 </dev/null) ||
  [ "$refusal" != "numtrn: no display to open the window on" ]; then
  echo "package: the installed program's window: '$refusal'" >&2
  exit 1
fi
echo "package: the SDL module loads"

cmake --build --preset default -j "$jobs" --target numtrn_e2e_tests
NUMTRN_INSTALLED_PROGRAM=$PWD/$program build/default/tests/e2e/numtrn_e2e_tests \
  --gtest_filter='CommandLineEndToEnd.*:LessonEndToEnd.*'
