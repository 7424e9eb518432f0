#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, if any are missing:
# the web page's too (emscripten builds it, Debian's chromium runs its tests under node).
# As root it uses apt-get; otherwise it prints the command to run and stops.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkgconf
  libncurses-dev ncurses-base ncurses-term
  libsdl2-dev zlib1g-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev nano
  tmux clang clang-tidy libclang-rt-14-dev
  man-db groff-base bsdextrautils gzip
  dpkg-dev file lintian desktop-file-utils appstream
  xvfb xdotool x11-apps libx11-dev
  locales console-setup-linux
  emscripten chromium nodejs
)
# The page's tests run on node and take playwright-core through npm; a node that brings its own
# npm (as NodeSource's does) needs no Debian npm, which would not install beside it.
if ! command -v npm >/dev/null; then
  packages+=(npm)
fi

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
