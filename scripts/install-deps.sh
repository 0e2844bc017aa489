#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Starquill needs:
# the native toolchain and Qt 6, the MinGW-w64 cross compilers, Wine, Xvfb and the
# tools the display tests drive it with, and a Japanese gothic font. Idempotent; as root.
set -euo pipefail

packages=(
  # Native build, core tests and benchmarks
  build-essential cmake ninja-build pkg-config libgtest-dev libbenchmark-dev
  # The Linux shell
  qt6-base-dev qt6-qpa-plugins libxcb1-dev libx11-dev
  # The Windows builds
  mingw-w64 g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64
  binutils-mingw-w64-i686
  # Running and testing on a display
  wine wine64 xvfb xauth xdotool x11-utils x11-xserver-utils xscreensaver
  # Screenshots of the Windows build's dialog under Xvfb (import)
  imagemagick
  # Fonts: a Japanese gothic face for the default ticker and dialog fonts
  fonts-ipafont-gothic fontconfig
)

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps.sh: run as root (for example with sudo)" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps.sh: all packages present"
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
