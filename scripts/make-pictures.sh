#!/usr/bin/env bash
# Makes the README's pictures in docs/ again, from the product itself: a frame of the
# saver with the default settings (the render mode), and the settings dialog of both
# builds in Japanese and in English (the screenshots the dialog tests take, the Windows
# ones under Wine). Run it
# after a change of the look; it needs the packages of scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in linux win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j 2
done

# The dialog tests write their screenshots under the build tree.
ctest --preset linux -R 'ScreenshotShowsTheForm|^wine\.dialog$|^wine\.dialog_english$'
cp build/linux/tests/qt/artifacts/settings-dialog-qt.png docs/settings-dialog-linux.png
cp build/linux/tests/qt/artifacts/settings-dialog-qt-en.png docs/settings-dialog-linux-en.png
cp build/linux/tests/wine/artifacts/settings-dialog-wine.png docs/settings-dialog-windows.png
cp build/linux/tests/wine/artifacts/settings-dialog-wine-en.png docs/settings-dialog-windows-en.png

# A frame two seconds into a run, with the defaults (a settings folder of its own) and
# the message and the frame rate shown.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config build/linux/program/starquill \
  --render docs/frame.png --size 960x540 --tick 1000000 --seed 7 --frames 200 --step 10 \
  --show-message --fps

echo "make-pictures.sh: docs/frame.png, docs/settings-dialog-{linux,windows}{,-en}.png"
