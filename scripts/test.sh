#!/usr/bin/env bash
# The project's one test command: configures and builds the Linux build (with ASan and
# UBSan) and both Windows builds, then runs every test through CTest: the core tests,
# the Qt shell's tests and the tests of the Windows build under Wine. Fails when any
# build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=2
presets=(linux)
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

# Both builds' settings dialogs side by side, to compare by eye.
shots=(build/linux/tests/wine/artifacts/settings-dialog-wine.png build/linux/tests/qt/artifacts/settings-dialog-qt.png)
if [ -f "${shots[0]}" ] && [ -f "${shots[1]}" ]; then
  convert "${shots[@]}" -gravity south -background white +append build/linux/settings-dialogs.png
  echo "test.sh: the two settings dialogs side by side: build/linux/settings-dialogs.png"
fi
