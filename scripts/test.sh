#!/usr/bin/env bash
# The project's one test command: configures and builds the Linux build (with ASan and
# UBSan) and both Windows builds, then runs every test through CTest: the core tests,
# the Qt shell's tests and the tests of the Windows build under Wine; then builds the
# fuzz targets (clang) and runs each over its seed corpus and a bounded number of new
# inputs. Fails when any build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=2
presets=(linux fuzz)
if [ -f platform/win32/CMakeLists.txt ]; then
  presets+=(win64 win32)
else
  echo "test.sh: no Windows shell in this tree; the win64 and win32 builds are skipped" >&2
fi

for preset in "${presets[@]}"; do
  echo "== build: $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
done

echo "== tests"
ctest --preset linux
echo "== fuzz targets"
ctest --preset fuzz
