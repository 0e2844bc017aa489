#!/usr/bin/env bash
# The Linux saver's processor time, its own plus the X server's, against xscreensaver's
# star tunnel `scooter --root --delay 20000` on the same screen, in one Xvfb: the
# programs take turns for several rounds (so a machine whose load changes weighs on
# each alike), and the script prints each one's processor time a second of showing
# (what drains a battery), its frames a second, and its processor time a frame, each
# with its ratio to scooter's.
#   bench/saver_vs_scooter.sh [--size WxH] [--seconds N] [--rounds R] [--set NAME=VALUE]...
#                             [--binary PATH]... [--fps N]
# Several --binary options compare builds (for example a build of the code before a
# change and one after it); the default is the release preset's build. --fps sets the
# Xvfb's refresh rate (its -fakescreenfps; 60 by default), which paces the saver.
# scooter's frames are its waits between frames (pselect6 calls), counted with perf.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/setup.sh"
size=1920x1080 seconds=5 rounds=3 settings=() binaries=() fps=
scooter=/usr/libexec/xscreensaver/scooter
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --set) settings+=("$2"); shift 2 ;;
    --binary) binaries+=("$2"); shift 2 ;;
    --fps) fps=$2; shift 2 ;;
    *) echo "usage: $0 [--size WxH] [--seconds N] [--rounds R] [--set NAME=VALUE]... [--binary PATH]... [--fps N]" >&2
       exit 2 ;;
  esac
done
[ ${#binaries[@]} -gt 0 ] || binaries=("$here/../build/release/program/starquill")
for binary in "${binaries[@]}"; do need_binary "$binary" release; done
[ -x "$scooter" ] || { echo "no scooter at $scooter (apt-get install xscreensaver-data-extra)" >&2; exit 2; }
command -v perf >/dev/null || { echo "perf is needed to count scooter's frames (apt-get install linux-perf)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid= client_pid=
trap 'kill $client_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

bench_settings "$work" ${settings[@]+"${settings[@]}"}
bench_xvfb "$work" "$size" ${fps:+-fakescreenfps "$fps"} || { echo "Xvfb did not start" >&2; exit 1; }

# One turn of a program: "client_ns xserver_ns frames wall_ns" over the measured
# seconds, appended to its file. The first second (start-up, first frames) stays out.
measure_scooter() {
  "$scooter" --root --delay 20000 &
  client_pid=$!
  sleep 1
  local c0 x0 t0 c1 x1 t1
  c0=$(cpu_ns $client_pid) x0=$(cpu_ns $xvfb_pid) t0=$(now_ns)
  perf stat -x, -e syscalls:sys_enter_pselect6 -p $client_pid -o "$work/perf" -- sleep "$seconds" 2>/dev/null
  c1=$(cpu_ns $client_pid) x1=$(cpu_ns $xvfb_pid) t1=$(now_ns)
  kill $client_pid; wait $client_pid 2>/dev/null || true; client_pid=
  local frames
  frames=$(awk -F, '/sys_enter_pselect6/ { print $1 }' "$work/perf")
  echo "$((c1 - c0)) $((x1 - x0)) $frames $((t1 - t0))" >>"$work/scooter"
}

measure_saver() {  # binary, result file
  STARQUILL_REPORT_FRAMES=1 "$1" /s 2>"$work/saver.err" &
  client_pid=$!
  sleep 1
  local c0 x0 t0 c1 x1 t1
  c0=$(cpu_ns $client_pid) x0=$(cpu_ns $xvfb_pid) t0=$(now_ns)
  sleep "$seconds"
  c1=$(cpu_ns $client_pid) x1=$(cpu_ns $xvfb_pid) t1=$(now_ns)
  kill -TERM $client_pid 2>/dev/null || true
  local status=0
  wait $client_pid || status=$?
  client_pid=
  [ $status -eq 0 ] || { echo "$1 ended with status $status:" >&2; cat "$work/saver.err" >&2; }
  # The saver reports its frames and their time from the first frame on: the rate
  # over that time gives the frames of the measured seconds.
  frame_report "$work/saver.err" | awk -v c="$((c1 - c0))" -v x="$((x1 - x0))" -v t="$((t1 - t0))" \
    '{ printf "%.0f %.0f %.1f %.0f\n", c, x, ($1 - 1) / $2 * t / 1e9, t }' >>"$2"
}

for _ in $(seq "$rounds"); do
  measure_scooter
  for i in "${!binaries[@]}"; do measure_saver "${binaries[$i]}" "$work/saver$i"; done
done

# Sums over the rounds: "name|own ms/s|X ms/s|total ms/s|frames/s|own ms/frame|X ms/frame|total ms/frame".
report() {  # name, file
  awk -v name="$1" '
    { c += $1; x += $2; f += $3; t += $4 }
    END { s = t / 1e9
          printf "%s|%.1f|%.1f|%.1f|%.1f|%.3f|%.3f|%.3f\n", name, c / s / 1e6, x / s / 1e6, (c + x) / s / 1e6, f / s,
                 c / f / 1e6, x / f / 1e6, (c + x) / f / 1e6 }' "$2"
}
scooter_line=$(report scooter "$work/scooter")
IFS='|' read -r _ _ _ scooter_second _ _ _ scooter_frame <<<"$scooter_line"
echo "$size at ${fps:-60} Hz, ${settings[*]:-defaults}, $rounds rounds of $seconds s; processor ms (own + X server):"
printf '  %-36s %7s %7s %8s %8s %9s %7s %7s %8s %8s\n' program own/s X/s total/s ratio frames/s own/fr X/fr total/fr ratio
for line in "$scooter_line" $(for i in "${!binaries[@]}"; do report "${binaries[$i]}" "$work/saver$i"; done); do
  IFS='|' read -r name own x total rate ownFrame xFrame totalFrame <<<"$line"
  printf "  %-36s %7s %7s %8s %8.2f %9s %7s %7s %8s %8.2f\n" "$name" "$own" "$x" "$total" \
    "$(awk -v a="$total" -v b="$scooter_second" 'BEGIN { print a / b }')" "$rate" "$ownFrame" "$xFrame" "$totalFrame" \
    "$(awk -v a="$totalFrame" -v b="$scooter_frame" 'BEGIN { print a / b }')"
done
