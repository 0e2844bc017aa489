#!/usr/bin/env bash
# The project's one test command: configures and builds the Linux build (with ASan and
# UBSan), both Windows builds and the fuzz targets (clang), checks the names
# (scripts/check-names.sh), makes the release artifacts
# (scripts/package.sh), then runs every test through CTest: the core tests, the Qt
# shell's tests, the tests of the Windows build under Wine and those of the packages and
# the installer; then each fuzz target over its seed corpus and a bounded number of new
# inputs. Fails when any build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=2
presets=(linux win64 win32 fuzz)

for preset in "${presets[@]}"; do
  echo "== build: $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
done

# The naming rules of CONTRIBUTING.md, over what the Linux and Windows builds compile.
echo "== naming check"
scripts/check-names.sh

# The package and installer tests check what a release ships.
echo "== release artifacts"
scripts/package.sh

echo "== tests"
ctest --preset linux

# Both builds' settings dialogs side by side, to compare by eye.
shots=(build/linux/tests/wine/artifacts/settings-dialog-wine.png build/linux/tests/qt/artifacts/settings-dialog-qt.png)
if [ -f "${shots[0]}" ] && [ -f "${shots[1]}" ]; then
  convert "${shots[@]}" -gravity south -background white +append build/linux/settings-dialogs.png
  echo "test.sh: the two settings dialogs side by side: build/linux/settings-dialogs.png"
fi

echo "== fuzz targets"
ctest --preset fuzz
