#!/usr/bin/env bash
# Whether two builds draw the same frames: each row of the table below is rendered by
# both (the render mode, many frames into a run, so that every frame's erase and
# damage have worked on the pictures before it) and the pictures must be identical,
# byte for byte. For a change meant to keep every pixel: a build of the code before it
# against one after it.
#   bench/same_frames.sh BEFORE AFTER
set -uo pipefail
[ $# -eq 2 ] && [ -x "$1" ] && [ -x "$2" ] || { echo "usage: $0 BEFORE AFTER (two starquill binaries)" >&2; exit 2; }
before=$1 after=$2
source "$(cd "$(dirname "$0")" && pwd)/setup.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No stored settings: the options of each row and the defaults alone count.
bench_settings "$work"

# size, tick, seed, frames, step, setting options
rows=(
  "1920x1080 123456 7 40 10"
  "1920x1080 123456 7 40 10 --stars 2000"
  "1920x1080 987654 3 60 33 --stars 2000 --orbit-radius 0"
  "1920x1080 55555 11 40 10 --characters mirel --orbit-radius 3000"
  "1920x1080 55555 11 40 10 --characters tovi --no-dissolve --star-color #FF8000"
  "1920x1080 77777 5 40 10 --characters none --stars 100"
  "1920x1080 4294967000 9 80 10 --warp-speed 10 --camera-turn -20"
  "1920x1080 31337 2 40 10 --no-camera-spin --camera-turn 7 --no-orbit-spin --orbit-turn -3 --no-camera-shake"
  "1920x1080 24680 4 40 10 --show-message --message Starquill --background #203040"
  "3840x2160 123456 7 20 10"
  "320x240 123456 7 40 10"
  "152x112 99 1 40 25 --orbit-radius 0"
)

failures=0
for row in "${rows[@]}"; do
  read -r size tick seed frames step options <<<"$row"
  # shellcheck disable=SC2086  # the options are words
  args=(--size "$size" --tick "$tick" --seed "$seed" --frames "$frames" --step "$step" ${options:-})
  "$before" --render "$work/before.png" "${args[@]}" || { echo "FAIL: $row: the first build could not render" >&2; failures=$((failures + 1)); continue; }
  "$after" --render "$work/after.png" "${args[@]}" || { echo "FAIL: $row: the second build could not render" >&2; failures=$((failures + 1)); continue; }
  if cmp -s "$work/before.png" "$work/after.png"; then
    echo "same: $row"
  else
    echo "DIFFERENT: $row" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "all ${#rows[@]} rows drew the same frames" || { echo "$failures of ${#rows[@]} rows differ" >&2; exit 1; }
