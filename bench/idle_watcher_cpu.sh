#!/usr/bin/env bash
# What the idle watcher costs while it waits: runs `starquill --idle 3600` with a
# session bus of its own, on an Xvfb (MIT-SCREEN-SAVER) or on a headless sway
# (org_kde_kwin_idle), leaves the input alone, and reports its processor share (user +
# system time over wall time) and its wake-ups (voluntary context switches) a minute.
# The goal is 0.0% of a processor and no wake-up while the delay is counted.
#   bench/idle_watcher_cpu.sh [--session xvfb|sway] [--seconds N] [--binary PATH]
# The default binary is the release preset's build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/setup.sh"
session=xvfb seconds=60
binary=$here/../build/release/program/starquill
while [ $# -gt 0 ]; do
  case $1 in
    --session) session=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    *) echo "usage: $0 [--session xvfb|sway] [--seconds N] [--binary PATH]" >&2; exit 2 ;;
  esac
done
need_binary "$binary" release
case $session in xvfb|sway) ;; *) echo "--session takes xvfb or sway" >&2; exit 2 ;; esac

work=$(mktemp -d)
xvfb_pid= bus_pid= watcher_pid=
finish() {
  kill $watcher_pid 2>/dev/null || true
  [ -z "$watcher_pid" ] || wait $watcher_pid 2>/dev/null || true
  [ "$session" = sway ] && stop_sway
  for pid in $xvfb_pid $bus_pid; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

if [ "$session" = sway ]; then
  source "$here/../tests/wayland/sway.sh"
  unset DISPLAY
  start_sway "$work" 1 || { echo "headless sway did not start" >&2; exit 1; }
else
  unset WAYLAND_DISPLAY
  bench_xvfb "$work" 1280x720 || { echo "Xvfb did not start" >&2; exit 1; }
fi
dbus-daemon --session --nofork --print-address=3 3>"$work/bus-address" 2>/dev/null &
bus_pid=$!
for _ in $(seq 50); do [ -s "$work/bus-address" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")

"$binary" --idle 3600 2>"$work/watcher.err" &
watcher_pid=$!
sleep 2  # start-up stays out of the figures

cpu0=$(cpu_ns $watcher_pid) wake0=$(wakeups $watcher_pid) t0=$(now_ns)
sleep "$seconds"
cpu1=$(cpu_ns $watcher_pid) wake1=$(wakeups $watcher_pid) t1=$(now_ns)

awk -v c0="$cpu0" -v c1="$cpu1" -v w0="$wake0" -v w1="$wake1" -v t0="$t0" -v t1="$t1" -v session="$session" 'BEGIN {
  wall = t1 - t0
  printf "%s, waiting %.1f s: watcher %.4f%% of one processor, %.1f wake-ups a minute\n",
    session, wall / 1e9, 100 * (c1 - c0) / wall, (w1 - w0) / (wall / 60e9)
}'
sed -n 's/^starquill: /watcher: /p' "$work/watcher.err"
