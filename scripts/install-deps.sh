#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Starquill needs:
# the native toolchain and Qt 6, the MinGW-w64 cross compilers, Wine, Xvfb and the
# tools the display tests drive it with, the Wayland client library and a headless
# compositor with its tools for the Wayland saver and its tests, a Japanese gothic font,
# and the tools that make and check the release packages. Idempotent. Run as root, or as a user who may
# use sudo: the script then asks sudo for the install itself.
set -euo pipefail

packages=(
  # Native build, core tests and benchmarks
  build-essential cmake ninja-build pkg-config libgtest-dev libbenchmark-dev
  # The Linux shell
  qt6-base-dev qt6-qpa-plugins libxcb1-dev libxcb-shm0-dev libxcb-dpms0-dev libx11-dev libfontconfig-dev
  # the display's refresh: X11's Present and RandR
  libxcb-present-dev libxcb-randr0-dev
  # The Windows builds
  mingw-w64 g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64
  binutils-mingw-w64-i686
  # Running and testing on a display
  wine wine64 xvfb xauth xdotool x11-utils x11-xserver-utils xscreensaver
  # The Wayland saver: the client library and wayland-scanner, xdg-shell's XML; its
  # tests run headless sway and drive it with swayidle, grim (screenshots) and wtype
  # (keys); another program's window is a GTK window of Debian's python3
  libwayland-dev wayland-protocols sway swayidle grim wtype python3-gi gir1.2-gtk-3.0
  # The idle watcher: sd-bus, MIT-SCREEN-SAVER, org_kde_kwin_idle's XML; its tests mock
  # GNOME's idle monitor and gnome-session on a private bus
  libsystemd-dev libxcb-screensaver0-dev plasma-wayland-protocols python3-dbusmock
  # The desktops' own compositors and screen savers, each tested headless: KWin (its
  # fake-input protocol's XML, and ext-idle-notify-v1 for the idle watcher),
  # gnome-shell and mutter (with a mocked logind on a private system bus),
  # mate-screensaver, and the D-Bus tools the tests drive them with
  kwin-wayland gnome-shell mutter mate-screensaver python3-dbus dbus libglib2.0-bin
  # and the tools the scripts of those tests call: pgrep, busctl
  procps systemd
  # A real systemd user manager for the idle switch's and unit's tests, with its own
  # session bus
  dbus-user-session
  # The settings dialog as a native Wayland window, and its tests through the
  # accessibility tree (AT-SPI)
  qt6-wayland at-spi2-core python3-pyatspi
  # The lock screen: xsecurelock runs the saver module under its lock
  xsecurelock
  # Two monitors for the display tests: Xorg with the dummy video driver
  xserver-xorg-core xserver-xorg-video-dummy
  # Screenshots of the Windows build's dialog under Xvfb (import)
  imagemagick
  # The locale sources, from which the Japanese and English locales are made below
  locales
  # Fonts: a Japanese gothic face for the default ticker and dialog fonts
  fonts-ipafont-gothic fontconfig
  # Release artifacts (scripts/package.sh) and their tests: the Windows installers,
  # zips, the Debian package's checks, the icon script
  nsis zip unzip dpkg-dev lintian desktop-file-utils groff-base python3
  # The fuzz targets: clang and its runtime libraries (libFuzzer, ASan, UBSan)
  clang libclang-rt-14-dev
  # The naming check (scripts/check-names.sh: run-clang-tidy)
  clang-tidy
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The tests run both languages of the program: the Japanese and an English locale.
missing_locales=()
for l in ja_JP en_US; do
  locale -a 2>/dev/null | grep -qix "$l.utf-\?8" || missing_locales+=("$l")
done
if [ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ]; then
  echo "install-deps.sh: all packages and locales present"
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps.sh: missing packages (${missing[*]}); run this script as root" >&2
    exit 1
  fi
  as_root=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
fi
for l in "${missing_locales[@]}"; do
  "${as_root[@]}" localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
