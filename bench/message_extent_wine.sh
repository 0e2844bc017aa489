#!/usr/bin/env bash
# What the Windows build's text renderer does under Wine with a stored message of a
# megabyte, English and Japanese, before the saver's first frame: the time of
# GetTextExtentPoint32W over the whole text, of Prepare (that extent and every
# prefix's advance) and of one frame's DrawPrepared, in the default font
# (tests/wine/probes/message_extent_probe.cpp), with the Wine tests' fonts.
#   bench/message_extent_wine.sh [--build DIR]
# The default build is the win64 preset's. The Wine prefix is made on first use (about
# a minute) and kept in build/bench-wine/, as bench/saver_cpu_wine.sh keeps it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/setup.sh"
build=$here/../build/win64
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR]" >&2; exit 2 ;;
  esac
done
probe=$build/tests/wine/probes/message_extent_probe.exe
need_binary "$probe" win64

bench_wine

work=$(mktemp -d)
xvfb_pid=
trap '"$wineserver" -k 2>/dev/null; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
bench_xvfb "$work" 1024x768 || { echo "Xvfb did not start" >&2; exit 1; }
"$wine64" "$probe" | tr -d '\r'
