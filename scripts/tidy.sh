#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every source file of the tree, in parallel;
# any warning fails the script. The fuzz targets are read from their own build's commands.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
cmake --preset default >/dev/null
cmake --preset fuzz >/dev/null
run-clang-tidy -quiet -j "$jobs" -p build/default "$PWD/(src|tests|tools|bench)/"
run-clang-tidy -quiet -j "$jobs" -p build/fuzz "$PWD/fuzz/"
