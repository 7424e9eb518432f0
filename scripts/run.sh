#!/usr/bin/env bash
# Installs what building and running need if it is missing, builds the drill alone (the release
# preset: no tests, benchmarks or tools) and starts it; options go on to numtrn.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release --target numtrn
exec ./build/release/src/numtrn "$@"
