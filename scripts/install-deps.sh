#!/usr/bin/env bash
# Installs the Debian packages that are missing for building and running the drill
# (`install-deps.sh run`) or for that and testing everything (`install-deps.sh test`, the
# default). As root it uses apt-get; otherwise it prints the command to run and stops.
set -euo pipefail

# Building and running: a compiler, CMake, Ninja, ncurses and SDL, with Xlib, which the window
# asks directly where SDL's view of it falls short.
run_packages=(
  g++
  cmake
  ninja-build
  pkgconf
  libncurses-dev
  libsdl2-dev
  libx11-dev
)

# Testing, on top of those.
test_packages=(
  # the picture tools
  zlib1g-dev
  libpng-dev
  # the unit tests and the benchmarks, with the benchmarks' yardstick
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  nano
  xterm
  libxdamage-dev
  # the terminal's end-to-end tests and its terminal kinds
  tmux
  ncurses-base
  ncurses-term
  locales
  # the window's end-to-end tests: the X server, keys, the window's picture and its properties
  xvfb
  xdotool
  x11-apps
  x11-utils
  # clang-tidy, the fuzz targets and their sanitizers
  clang
  clang-tidy
  libclang-rt-14-dev
  # the manual pages
  man-db
  groff-base
  bsdextrautils
  gzip
  # the Debian package, built from the tree's files as git lists them, and the checks of what it
  # installs
  build-essential
  debhelper
  dpkg-dev
  git
  file
  lintian
  desktop-file-utils
  appstream
  # the font the window's glyph table is generated from
  console-setup-linux
  # the web page: emscripten builds it, its end-to-end tests drive Debian's chromium from node
  emscripten
  chromium
  nodejs
)

case ${1:-test} in
  run) packages=("${run_packages[@]}") ;;
  test)
    packages=("${run_packages[@]}" "${test_packages[@]}")
    # The page's tests take playwright-core through npm; a node that brings its own npm (as
    # NodeSource's does) needs no Debian npm, which would not install beside it.
    if ! command -v npm >/dev/null; then packages+=(npm); fi
    ;;
  *)
    echo "usage: install-deps.sh [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
