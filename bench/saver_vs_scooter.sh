#!/usr/bin/env bash
# The Linux saver's processor time per frame, its own plus the X server's, against
# xscreensaver's star tunnel `scooter --root --delay 20000` on the same screen, in one
# Xvfb: the programs take turns for several rounds (so a machine whose load changes
# weighs on each alike), and the script prints each one's cost per frame and its ratio
# to scooter's.
#   bench/saver_vs_scooter.sh [--size WxH] [--seconds N] [--rounds R] [--set NAME=VALUE]...
#                             [--binary PATH]...
# Several --binary options compare builds (for example a build of the code before a
# change and one after it); the default is the release preset's build. scooter's frames
# are its waits between frames (pselect6 calls), counted with perf.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
size=1920x1080 seconds=5 rounds=3 settings=() binaries=()
scooter=/usr/libexec/xscreensaver/scooter
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --set) settings+=("$2"); shift 2 ;;
    --binary) binaries+=("$2"); shift 2 ;;
    *) echo "usage: $0 [--size WxH] [--seconds N] [--rounds R] [--set NAME=VALUE]... [--binary PATH]..." >&2; exit 2 ;;
  esac
done
[ ${#binaries[@]} -gt 0 ] || binaries=("$here/../build/release/platform/linux/starquill")
for binary in "${binaries[@]}"; do
  [ -x "$binary" ] || { echo "no saver at $binary (cmake --preset release && cmake --build --preset release)" >&2; exit 2; }
done
[ -x "$scooter" ] || { echo "no scooter at $scooter (apt-get install xscreensaver-data-extra)" >&2; exit 2; }
command -v perf >/dev/null || { echo "perf is needed to count scooter's frames (apt-get install linux-perf)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid= client_pid=
trap 'kill $client_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Miravane" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf '[Config]\n' >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
for setting in ${settings[@]+"${settings[@]}"}; do echo "$setting" >>"$XDG_CONFIG_HOME/Miravane/Starquill.ini"; done

source "$here/../tests/xvfb.sh"
start_xvfb "$work" -screen 0 "${size}x24" || { echo "Xvfb did not start" >&2; exit 1; }

# Processor time of all of a process's threads in nanoseconds (the first field of each
# thread's schedstat).
cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f", t }'; }

# One turn of a program: "client_ns xserver_ns frames" over the measured seconds, appended
# to its file. The first second (start-up, first frames) stays out.
measure_scooter() {
  "$scooter" --root --delay 20000 &
  client_pid=$!
  sleep 1
  local c0 x0 c1 x1
  c0=$(cpu $client_pid) x0=$(cpu $xvfb_pid)
  perf stat -x, -e syscalls:sys_enter_pselect6 -p $client_pid -o "$work/perf" -- sleep "$seconds" 2>/dev/null
  c1=$(cpu $client_pid) x1=$(cpu $xvfb_pid)
  kill $client_pid; wait $client_pid 2>/dev/null || true; client_pid=
  local frames
  frames=$(awk -F, '/sys_enter_pselect6/ { print $1 }' "$work/perf")
  echo "$((c1 - c0)) $((x1 - x0)) $frames" >>"$work/scooter"
}

measure_saver() {  # binary, result file
  STARQUILL_REPORT_FRAMES=1 "$1" /s 2>"$work/saver.err" &
  client_pid=$!
  sleep 1
  local c0 x0 c1 x1 t0 t1
  c0=$(cpu $client_pid) x0=$(cpu $xvfb_pid)
  sleep "$seconds"
  c1=$(cpu $client_pid) x1=$(cpu $xvfb_pid)
  kill -TERM $client_pid 2>/dev/null || true
  local status=0
  wait $client_pid || status=$?
  client_pid=
  [ $status -eq 0 ] || { echo "$1 ended with status $status:" >&2; cat "$work/saver.err" >&2; }
  # The saver reports its frames and their time from the first frame on: the rate
  # over that time gives the frames of the measured seconds.
  awk -v c="$((c1 - c0))" -v x="$((x1 - x0))" -v s="$seconds" \
    '/^starquill: [0-9]+ frames in/ { printf "%d %d %.1f\n", c, x, ($2 - 1) / $5 * s }' "$work/saver.err" >>"$2"
}

for _ in $(seq "$rounds"); do
  measure_scooter
  for i in "${!binaries[@]}"; do measure_saver "${binaries[$i]}" "$work/saver$i"; done
done

# Sums over the rounds: (client + X server) / frames.
report() {  # name, file
  awk -v name="$1" -v size="$size" -v settings="${settings[*]:-defaults}" '
    { c += $1; x += $2; f += $3 }
    END { printf "%s|%.3f|%.3f|%.3f|%.1f\n", name, c / f / 1e6, x / f / 1e6, (c + x) / f / 1e6, f / NR }' "$2"
}
scooter_line=$(report scooter "$work/scooter")
scooter_ms=$(echo "$scooter_line" | cut -d'|' -f4)
echo "$size, ${settings[*]:-defaults}, $rounds rounds of $seconds s; processor ms per frame:"
printf '  %-40s %8s %8s %8s %10s %7s\n' program own X total frames/turn ratio
for line in "$scooter_line" $(for i in "${!binaries[@]}"; do report "${binaries[$i]}" "$work/saver$i"; done); do
  IFS='|' read -r name own x total frames <<<"$line"
  printf "  %-40s %8s %8s %8s %10s %7.2f\n" "$name" "$own" "$x" "$total" "$frames" \
    "$(awk -v a="$total" -v b="$scooter_ms" 'BEGIN { print a / b }')"
done
