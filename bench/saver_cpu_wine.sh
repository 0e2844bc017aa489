#!/usr/bin/env bash
# The Windows saver's processor share under Wine: runs starquill.scr full screen in an
# Xvfb of the given size for a few seconds and reports (user + system time) / wall time
# of the saver process, of the wineserver and of the X server, and its frames per second.
#   bench/saver_cpu_wine.sh [--size WxH | --display] [--seconds N] [--set NAME=VALUE]...
#                           [--message-bytes N] [--scr PATH]
# --display runs on the X server that DISPLAY names, whose process XSERVER_PID names,
# instead of a new Xvfb: inside tests/two_monitors.sh (as root), which sets both, it
# shows what covering a second monitor costs.
# --set stores a setting for the run, as bench/saver_cpu.sh does for the Linux saver:
# for example NumStars=2000 (2001 stars), FlyingChars=-1 (no characters), MessageShow=1,
# ShowFPS=1. The default program is the win64 preset's build. The Wine prefix is made on
# first use (about a minute) and kept in build/bench-wine/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/setup.sh"
size=1920x1080 seconds=5 settings=() use_display=0 message_bytes=
scr=$here/../build/win64/platform/win32/starquill.scr
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --set) settings+=("$2"); shift 2 ;;
    --message-bytes) message_bytes=$2; shift 2 ;;
    --scr) scr=$2; shift 2 ;;
    --display) use_display=1; shift ;;
    *) echo "usage: $0 [--size WxH | --display] [--seconds N] [--set NAME=VALUE]... [--message-bytes N] [--scr PATH]" >&2
       exit 2 ;;
  esac
done
need_binary "$scr" win64

bench_wine

work=$(mktemp -d)
xvfb_pid= server_pid= saver_pid=
cleanup() {
  set +e  # every step runs, whatever has already ended
  local pid
  for pid in $saver_pid $server_pid; do kill "$pid" 2>/dev/null; done
  "$wineserver" -k 2>/dev/null
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [ "$use_display" = 1 ]; then
  # The server is measured, never stopped.
  : "${DISPLAY:?--display needs a DISPLAY}"
  xserver_pid=${XSERVER_PID:?--display needs XSERVER_PID}
  size=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
else
  bench_xvfb "$work" "$size" || { echo "Xvfb did not start" >&2; exit 1; }
fi
"$wineserver" -f -p >/dev/null 2>&1 &
server_pid=$!

config='HKCU\Software\Miravane\Starquill\Config'
"$wine64" reg delete "$config" /f >/dev/null 2>&1 || true
for setting in ${settings[@]+"${settings[@]}"}; do
  "$wine64" reg add "$config" /v "${setting%%=*}" /t REG_SZ /d "${setting#*=}" /f >/dev/null
done
# A message of N bytes goes in through a registry file: no command line holds it.
if [ -n "${message_bytes:-}" ]; then
  { printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Miravane\\Starquill\\Config]\r\n"MessageShow"="1"\r\n"MessageText="'
    awk -v n="$message_bytes" 'BEGIN { t = "Starquill, a long hand-edited message. "
      while (length(t) < n) t = t t; printf "%s", substr(t, 1, n) }'
    printf '"\r\n'; } >"$work/message.reg"
  "$wine64" regedit /s "$work/message.reg" || "$wine64" reg import "$work/message.reg" >/dev/null
  settings+=("MessageText=<$message_bytes bytes>")
fi

STARQUILL_REPORT_FRAMES=1 "$wine64" "$scr" /s 2>"$work/saver.err" &
saver_pid=$!
sleep 2  # start-up and the first frames stay out of the figures

saver0=$(cpu_ns $saver_pid) server0=$(cpu_ns $server_pid) xvfb0=$(cpu_ns $xserver_pid) t0=$(now_ns)
sleep "$seconds"
saver1=$(cpu_ns $saver_pid) server1=$(cpu_ns $server_pid) xvfb1=$(cpu_ns $xserver_pid) t1=$(now_ns)
xdotool key a  # a key ends the saver, which then reports its frames
wait $saver_pid || true
saver_pid=

frames=$(frame_report "$work/saver.err")
awk -v s0="$saver0" -v s1="$saver1" -v w0="$server0" -v w1="$server1" -v x0="$xvfb0" -v x1="$xvfb1" \
    -v t0="$t0" -v t1="$t1" -v frames="$frames" -v size="$size" -v settings="${settings[*]:-defaults}" 'BEGIN {
  wall = t1 - t0; split(frames, f, " ")
  fps = f[2] > 0 ? (f[1] - 1) / f[2] : 0
  perFrame = fps > 0 ? (s1 - s0) / (fps * wall / 1e9) : 0
  printf "%s, %s: saver %.1f%% of one processor at %.1f frames/s (%.2f ms a frame); wineserver %.1f%%, X server %.1f%%\n",
    size, settings, 100 * (s1 - s0) / wall, fps, perFrame / 1e6, 100 * (w1 - w0) / wall, 100 * (x1 - x0) / wall
}'
