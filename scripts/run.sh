#!/usr/bin/env bash
# Builds the optimised Linux program and starts it: the full-screen saver by default,
# or the mode the arguments name (for example /c for the settings, /p ID for a preview
# in the X11 window ID). Needs a display.
set -euo pipefail
cd "$(dirname "$0")/.."

# Benchmarks are not needed to run the program.
cmake --preset release -DSTARQUILL_BENCH=OFF >/dev/null
cmake --build --preset release -j 2 --target starquill

if [ $# -eq 0 ]; then set -- /s; fi
exec build/release/platform/qt/starquill "$@"
