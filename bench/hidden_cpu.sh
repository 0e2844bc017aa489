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
size=1920x1080 seconds=10 hide=cover
binary=$here/../build/release/platform/linux/starquill
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --hide) hide=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    *) echo "usage: $0 [--size WxH] [--seconds N] [--hide cover|dpms] [--binary PATH]" >&2; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "no saver at $binary (cmake --preset release && cmake --build --preset release)" >&2; exit 2; }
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

export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Miravane" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf '[Config]\n' >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"

if [ "$hide" = dpms ]; then
  : "${DISPLAY:?--hide dpms needs a DISPLAY}"
  xserver_pid=${XSERVER_PID:?--hide dpms needs XSERVER_PID}
  xdpyinfo -queryExtensions | grep -q '^ *DPMS' || { echo "the X server on $DISPLAY has no DPMS" >&2; exit 2; }
  size=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
else
  source "$here/../tests/xvfb.sh"
  start_xvfb "$work" -screen 0 "${size}x24" || { echo "Xvfb did not start" >&2; exit 1; }
  xserver_pid=$xvfb_pid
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

# Processor time of all of a process's threads in nanoseconds (the first field of each
# thread's schedstat), its wake-ups (voluntary context switches), and the time since
# boot in nanoseconds.
cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f", t }'; }
wakeups() { awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }' /proc/"$1"/task/*/status; }
now() { awk '{ printf "%.0f", $1 * 1e9 }' /proc/uptime; }
saver0=$(cpu $saver_pid) xserver0=$(cpu $xserver_pid) wake0=$(wakeups $saver_pid) t0=$(now)
sleep "$seconds"
saver1=$(cpu $saver_pid) xserver1=$(cpu $xserver_pid) wake1=$(wakeups $saver_pid) t1=$(now)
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
