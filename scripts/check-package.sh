#!/usr/bin/env bash
# Builds the Debian package from the release preset, checks it with lintian (errors fail,
# warnings are shown), unpacks it into a scratch root, validates the launcher and the
# software-centre description there, and runs the installed program:
# its --version, its command line and one short lesson in tmux, through the end-to-end tests
# of the default build.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
rm -f build/release/numtrn_*.deb
cpack --preset release >/dev/null
package=$(ls build/release/numtrn_*.deb)
echo "package: $package, $(stat -c %s "$package") bytes"
echo "package: $(dpkg-deb -f "$package" Depends | sed 's/^/Depends: /')"

lintian --fail-on error --info "$package"

root=build/release/root
rm -rf "$root"
dpkg -x "$package" "$root"
appstreamcli validate-tree --no-net "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
program=$root/usr/bin/numtrn
expected="numtrn $(sed -n 's/^project(numtrn VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
version=$("$program" --version)
if [ "$version" != "$expected" ]; then
  echo "package: the installed program says '$version', not '$expected'" >&2
  exit 1
fi
echo "package: $version"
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
