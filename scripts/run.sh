#!/usr/bin/env bash
# Builds the optimised Linux program and starts it: the full-screen saver by default,
# or the mode the arguments name (for example /c for the settings, /p ID for a preview
# in the X11 window ID). Without a display and without arguments it renders a few
# frames of the saver to PNG files instead, says where they are, and ends.
set -euo pipefail
cd "$(dirname "$0")/.."

# Benchmarks are not needed to run the program.
cmake --preset release -DSTARQUILL_BENCH=OFF >/dev/null
cmake --build --preset release -j 2 --target starquill
program=build/release/program/starquill

if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  out=build/release/frames
  mkdir -p "$out"
  # One run of the saver with the stored settings, seen at four moments, 10 ms a frame.
  for frame in 1 100 200 300; do
    "$program" --render "$out/frame-$frame.png" --size 1280x720 --tick 1000000 --seed 1 --frames $frame --step 10
  done
  echo "No display: rendered four frames of the saver (0, 1, 2 and 3 seconds in) to"
  echo "  $(pwd)/$out/frame-{1,100,200,300}.png"
  echo "With a display, scripts/run.sh starts the full-screen saver."
  exit 0
fi

if [ $# -eq 0 ]; then set -- /s; fi
exec "$program" "$@"
