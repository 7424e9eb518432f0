#!/usr/bin/env bash
# Builds the libFuzzer targets, replays each one's seed corpus, then fuzzes each target for
# its share of SECONDS (default 60) on a scratch copy of its corpus. Any crash, timeout,
# leak or sanitizer report fails the script; the findings are kept in build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."

total_seconds=${1:-60}
bin=build/fuzz/fuzz
scratch=build/fuzz/scratch
artifacts=build/fuzz/artifacts
logs=build/fuzz/logs

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 --target numtrn_fuzzers

targets=()
shopt -s nullglob
for source in fuzz/*_fuzzer.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
[ ${#targets[@]} -gt 0 ] || exit 0
share=$((total_seconds / ${#targets[@]}))
[ "$share" -ge 1 ] || share=1

mkdir -p "$scratch" "$artifacts" "$logs"

# Prints the end of the log of the target that failed, then fails.
fail() {
  echo "fuzz: $1 failed; see $2" >&2
  tail -n 40 "$2" >&2
  exit 1
}

for target in "${targets[@]}"; do
  corpus=fuzz/corpus/$target
  log=$logs/$target.replay.log
  if [ -d "$corpus" ] && [ -n "$(ls -A "$corpus")" ]; then
    "$bin/$target" -artifact_prefix="$artifacts/$target-" "$corpus"/* >"$log" 2>&1 ||
      fail "replaying the corpus of $target" "$log"
    echo "fuzz: $target replayed $(ls "$corpus" | wc -l) corpus inputs"
  fi
done

for target in "${targets[@]}"; do
  corpus=fuzz/corpus/$target
  work=$scratch/$target
  log=$logs/$target.log
  rm -rf "$work"
  mkdir -p "$work"
  if [ -d "$corpus" ]; then cp -r "$corpus"/. "$work"/; fi
  options=(-max_total_time="$share" -timeout=5 -rss_limit_mb=2048
           -artifact_prefix="$artifacts/$target-" -print_final_stats=1)
  if [ -f "fuzz/$target.dict" ]; then options+=(-dict="fuzz/$target.dict"); fi
  "$bin/$target" "${options[@]}" "$work" >"$log" 2>&1 || fail "fuzzing $target" "$log"
  echo "fuzz: $target ran $share s: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" |
    grep -o '[0-9]*$') inputs, corpus $(ls "$work" | wc -l)"
done
