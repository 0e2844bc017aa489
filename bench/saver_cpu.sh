#!/usr/bin/env bash
# The Linux saver's processor share: runs it full screen in an Xvfb of the given size
# for a few seconds and reports (user + system time) / wall time of the saver process
# (and of the X server), and its frames per second.
#   bench/saver_cpu.sh [--size WxH | --display] [--seconds N] [--set NAME=VALUE]...
#                      [--message-bytes N] [--binary PATH]
# --display runs on the X server that DISPLAY names, whose process XSERVER_PID names,
# instead of a new Xvfb: inside tests/two_monitors.sh (as root), which sets both, it
# shows what covering a second monitor costs.
# --set stores a setting for the run, for example NumStars=2000 (2001 stars, numbers 0
# to 2000), FlyingChars=-1 (no characters), MessageShow=1, ShowFPS=1. --message-bytes
# turns the ticker on with a message of N bytes (too long for a command line), for
# example 1048576: the frame rate should stay that of a short message. The default
# binary is the release preset's build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/setup.sh"
size=1920x1080 seconds=5 settings=() use_display=0 message_bytes=
binary=$here/../build/release/program/starquill
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --set) settings+=("$2"); shift 2 ;;
    --message-bytes) message_bytes=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    --display) use_display=1; shift ;;
    *) echo "usage: $0 [--size WxH | --display] [--seconds N] [--set NAME=VALUE]... [--message-bytes N] [--binary PATH]" >&2
       exit 2 ;;
  esac
done
need_binary "$binary" release

work=$(mktemp -d)
xvfb_pid= saver_pid=
trap 'kill $saver_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

bench_settings "$work" ${settings[@]+"${settings[@]}"}
if [ -n "$message_bytes" ]; then
  { echo "MessageShow=1"
    printf 'MessageText='
    awk -v n="$message_bytes" 'BEGIN { t = "Starquill, a long hand-edited message. "
      while (length(t) < n) t = t t; print substr(t, 1, n) }'; } >>"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
  settings+=("MessageText=<$message_bytes bytes>")
fi

if [ "$use_display" = 1 ]; then
  # The server is measured, never stopped.
  : "${DISPLAY:?--display needs a DISPLAY}"
  xserver_pid=${XSERVER_PID:?--display needs XSERVER_PID}
  size=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
else
  bench_xvfb "$work" "$size" || { echo "Xvfb did not start" >&2; exit 1; }
fi

STARQUILL_REPORT_FRAMES=1 "$binary" /s 2>"$work/saver.err" &
saver_pid=$!
sleep 1  # start-up and the first frames stay out of the figures

saver0=$(cpu_ns $saver_pid) xvfb0=$(cpu_ns $xserver_pid) t0=$(now_ns)
sleep "$seconds"
saver1=$(cpu_ns $saver_pid) xvfb1=$(cpu_ns $xserver_pid) t1=$(now_ns)
kill -TERM $saver_pid
wait $saver_pid || true
saver_pid=

frames=$(frame_report "$work/saver.err")
awk -v s0="$saver0" -v s1="$saver1" -v x0="$xvfb0" -v x1="$xvfb1" -v t0="$t0" -v t1="$t1" \
    -v frames="$frames" -v size="$size" -v settings="${settings[*]:-defaults}" 'BEGIN {
  wall = t1 - t0; split(frames, f, " ")
  fps = f[2] > 0 ? (f[1] - 1) / f[2] : 0
  perFrame = fps > 0 ? (s1 - s0) / (fps * wall / 1e9) : 0
  printf "%s, %s: saver %.1f%% of one processor at %.1f frames/s (%.2f ms a frame); X server %.1f%%\n",
    size, settings, 100 * (s1 - s0) / wall, fps, perFrame / 1e6, 100 * (x1 - x0) / wall
}'
