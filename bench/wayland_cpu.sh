#!/usr/bin/env bash
# The Wayland saver's processor time per frame, its own and the compositor's, on a
# headless sway with one 1920x1080 output and the default settings; in the same run the
# X11 saver's on a 1920x1080 Xvfb (bench/saver_cpu.sh); then the Wayland saver's
# processor time while the compositor shows none of it, where the goal is no frame at
# all. Headless sway 1.7 cannot turn its outputs off ("output * dpms off" fails to
# commit: the script shows it), so the hidden case is the full-screen toplevel path
# (STARQUILL_WAYLAND_TOPLEVEL=1) with the scene's workspace switched away; sway then
# takes the activation from the saver, which ends as it does when a user switches away
# (the line says so), so no frame follows either way.
# With --scale N (a whole number) the output is N times as many pixels each way at scale
# N (a HiDPI monitor showing the same 1920x1080 layout), and the X11 saver draws that
# many pixels too.
#   bench/wayland_cpu.sh [--seconds N] [--binary PATH] [--scale N]
# The default binary is the release preset's build. Run as root, sway runs as nobody.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/setup.sh"
seconds=5
scale=1
binary=$here/../build/release/program/starquill
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    *) echo "usage: $0 [--seconds N] [--binary PATH] [--scale N]" >&2; exit 2 ;;
  esac
done
[[ $scale =~ ^[1-8]$ ]] || { echo "--scale takes a whole number from 1 to 8" >&2; exit 2; }
size=$((1920 * scale))x$((1080 * scale))
need_binary "$binary" release

work=$(mktemp -d)
saver_pid=
trap 'kill $saver_pid 2>/dev/null; stop_sway; rm -rf "$work"' EXIT
source "$here/../tests/wayland/sway.sh"
start_sway "$work" 1 "output HEADLESS-1 resolution $size scale $scale position 0,0" || { echo "sway did not start" >&2; exit 1; }
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Miravane"
printf '[Config]\n' >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"

# measure LABEL STARTED: the running saver's and sway's processor time over the next
# $seconds, then SIGTERM; the frames in that time come from the saver's report (its
# frame rate), and STARTED (ns since boot, when the saver was started) tells whether the
# last frame came before the window began.
measure() {
  local label=$1 started=$2 s0 w0 t0 s1 w1 t1
  s0=$(cpu_ns $saver_pid) w0=$(cpu_ns $sway_pid) t0=$(now_ns)
  sleep "$seconds"
  s1=$(cpu_ns $saver_pid) w1=$(cpu_ns $sway_pid) t1=$(now_ns)
  # A saver that ended by itself (its window lost the activation) is reported as such.
  local ended=
  kill -TERM $saver_pid 2>/dev/null || ended=1
  wait $saver_pid || true
  saver_pid=
  awk -v label="$label" -v s0="$s0" -v s1="$s1" -v w0="$w0" -v w1="$w1" -v t0="$t0" -v t1="$t1" \
      -v started="$started" -v ended="$ended" -v r="$(frame_report "$work/saver.err")" 'BEGIN {
    wall = t1 - t0; split(r, f, " ")
    printf "%s: saver %.2f%% of a core, sway %.2f%%", label, 100 * (s1 - s0) / wall, 100 * (w1 - w0) / wall
    # The last frame started within S s of the first, which came after the start.
    if (started + f[2] * 1e9 < t0) { printf "; no frame in the window%s\n", ended ? " (the saver had ended)" : ""; exit }
    n = f[2] > 0 ? (f[1] - 1) / f[2] * wall / 1e9 : 0
    printf "; %.0f frames/s, per frame: saver %.2f ms, sway %.2f ms\n", n * 1e9 / wall, (s1 - s0) / n / 1e6, (w1 - w0) / n / 1e6
  }'
}

echo "== Wayland saver (layer shell), headless sway $size at scale $scale, defaults, ${seconds} s"
: >"$work/saver.err"
started=$(now_ns)
STARQUILL_REPORT_FRAMES=1 "$binary" /s 2>>"$work/saver.err" & saver_pid=$!
sleep 1  # start-up and the first frames stay out of the figures
measure "visible" "$started"

echo "== Wayland saver hidden: its toplevel on a workspace sway does not show, ${seconds} s"
swaymsg -q 'output * dpms off' || true
if swaymsg -t get_outputs | grep -q '"dpms": false'; then
  echo "(the outputs are off as well)"
else
  echo "(output * dpms off left the headless output on: $(grep -c 'Failed to commit output' "$work/sway.log") failed commits in sway's log)"
  swaymsg -q 'output * dpms on' || true
fi
: >"$work/saver.err"
started=$(now_ns)
STARQUILL_WAYLAND_TOPLEVEL=1 STARQUILL_REPORT_FRAMES=1 "$binary" /s 2>>"$work/saver.err" & saver_pid=$!
sleep 1
swaymsg -q workspace 9
sleep 0.5
measure "hidden" "$started"
swaymsg -q workspace 1

echo "== X11 saver on Xvfb $size, defaults"
"$here/saver_cpu.sh" --size "$size" --seconds "$seconds" --binary "$binary"
