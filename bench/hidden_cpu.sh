#!/usr/bin/env bash
# What the Linux saver costs while nobody can see it: runs it full screen with the
# stored defaults, hides it, and reports its processor share (user + system time over
# wall time), its wake-ups a second and the X server's share over the hidden seconds.
# The goal is under 0.1% of one processor.
#   bench/hidden_cpu.sh [--size WxH] [--seconds N] [--hide cover|dpms] [--binary PATH]
# --hide cover (the default): another client's window covers the saver's, in an Xvfb
# of its own. --hide dpms: the monitor is turned off (`xset dpms force off`) on the X
# server that DISPLAY names, whose process XSERVER_PID names; Xvfb and the Xorg dummy
# driver have no DPMS, so this needs a real display (the monitor goes dark, and comes
# back with `xset dpms force on` at the end). The default binary is the release
# preset's build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/setup.sh"
size=1920x1080 seconds=10 hide=cover
binary=$here/../build/release/program/starquill
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --hide) hide=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    *) echo "usage: $0 [--size WxH] [--seconds N] [--hide cover|dpms] [--binary PATH]" >&2; exit 2 ;;
  esac
done
need_binary "$binary" release
case $hide in cover|dpms) ;; *) echo "--hide takes cover or dpms" >&2; exit 2 ;; esac

work=$(mktemp -d)
xvfb_pid= saver_pid= cover_pid=
finish() {
  [ "$hide" = dpms ] && xset dpms force on 2>/dev/null
  kill $saver_pid $cover_pid $xvfb_pid 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

bench_settings "$work"

if [ "$hide" = dpms ]; then
  : "${DISPLAY:?--hide dpms needs a DISPLAY}"
  xserver_pid=${XSERVER_PID:?--hide dpms needs XSERVER_PID}
  xdpyinfo -queryExtensions | grep -q '^ *DPMS' || { echo "the X server on $DISPLAY has no DPMS" >&2; exit 2; }
  size=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
else
  bench_xvfb "$work" "$size" || { echo "Xvfb did not start" >&2; exit 1; }
fi

STARQUILL_REPORT_FRAMES=1 "$binary" /s 2>"$work/saver.err" &
saver_pid=$!
sleep 2  # start-up, and frames drawn while seen
if [ "$hide" = dpms ]; then
  xset dpms force off
else
  # xev's window (x11-utils) over the whole screen: without a window manager it is
  # mapped where it asks, above the saver's.
  xev -geometry "${size}+0+0" >/dev/null &
  cover_pid=$!
fi
sleep 1  # the last frames before the hiding stay out of the figures

saver0=$(cpu_ns $saver_pid) xserver0=$(cpu_ns $xserver_pid) wake0=$(wakeups $saver_pid) t0=$(now_ns)
sleep "$seconds"
saver1=$(cpu_ns $saver_pid) xserver1=$(cpu_ns $xserver_pid) wake1=$(wakeups $saver_pid) t1=$(now_ns)
kill -TERM $saver_pid
wait $saver_pid || true
saver_pid=

awk -v s0="$saver0" -v s1="$saver1" -v x0="$xserver0" -v x1="$xserver1" -v w0="$wake0" -v w1="$wake1" \
    -v t0="$t0" -v t1="$t1" -v size="$size" -v hide="$hide" 'BEGIN {
  wall = t1 - t0
  printf "%s, hidden by %s for %.1f s: saver %.4f%% of one processor, %.1f wake-ups/s; X server %.4f%%\n",
    size, hide, wall / 1e9, 100 * (s1 - s0) / wall, (w1 - w0) / (wall / 1e9), 100 * (x1 - x0) / wall
}'
sed -n 's/^starquill: /saver: /p' "$work/saver.err"
