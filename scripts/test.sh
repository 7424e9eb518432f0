#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the optimised build, the
# web page and its end-to-end tests in headless Chromium, clang-tidy over the whole tree, the
# same suite under AddressSanitizer and UndefinedBehaviorSanitizer, the Debian package and the
# program installed from it, the fuzz corpora and a short bounded fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

# The one-file page, then its tests against it and against the default build's native
# pictures, with the node packages of the lock file.
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
(cd tests/web && npm ci --no-audit --no-fund && npm test)

bash scripts/tidy.sh

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

bash scripts/check-package.sh

if [ -d fuzz ] && ls fuzz/*.cpp >/dev/null 2>&1; then
  bash scripts/fuzz.sh "${NUMTRN_FUZZ_SECONDS:-60}"
fi
