#!/usr/bin/env bash
# Runs the fuzz targets of the `fuzz` preset over their committed seed corpora.
#   fuzz/run.sh [SECONDS] [TARGET...]   each target (default: all) for SECONDS (default
#                                       60); new inputs are kept in build/fuzz/found/
#   fuzz/run.sh --test RUNS SECONDS BINARY FOUND SEEDS
#                                       what the tests run: the seeds, then at most RUNS
#                                       new inputs within SECONDS; prints the executions
# A crash, a sanitizer report or a failed property stops the run with the input saved
# as crash-* in the current folder, and a non-zero exit code.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --test ]; then
  runs=$2 seconds=$3 binary=$4 found=$5 seeds=$6
  mkdir -p "$found"
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  # The first folder takes new inputs; the seeds are read only.
  if ! "$binary" -runs="$runs" -max_total_time="$seconds" -seed=1 -print_final_stats=1 \
       -artifact_prefix="$found/" "$found" "$seeds" >"$log" 2>&1; then
    cat "$log"
    exit 1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$(basename "$binary"): $executions executions, corpus of $(ls "$found" | wc -l) new inputs"
  exit 0
fi

seconds=${1:-60}
shift || true
build=$here/../build/fuzz
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings command_line bmp frame ini_store)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2
for target in "${targets[@]}"; do
  echo "== $target for $seconds s"
  mkdir -p "$build/found/$target"
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    "$build/found/$target" "$here/corpus/$target"
done
