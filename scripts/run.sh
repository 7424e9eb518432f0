#!/usr/bin/env bash
# Installs what is missing, builds the drill and starts it; options go on to numtrn.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target numtrn
exec ./build/default/src/numtrn "$@"
