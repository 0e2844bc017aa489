# Sourced by the bench scripts: what their runs share.
#   bench_settings WORK [NAME=VALUE]...  a settings folder of the run's own under WORK,
#                                         with these stored settings (none: the defaults)
#   bench_xvfb WORK WxH [ARGUMENT]...     an Xvfb of that size (24-bit): sets xvfb_pid
#                                         and xserver_pid and exports DISPLAY (and drops
#                                         WAYLAND_DISPLAY, so that the saver draws there);
#                                         1 when no server answers
#   cpu_ns PID      processor time of all of a process's threads, in nanoseconds
#   wakeups PID     its voluntary context switches so far
#   now_ns          nanoseconds since boot
#   frame_report FILE   "N S" from the saver's frame report in FILE (the last one)
#   need_binary PATH PRESET   ends the script when there is no program at PATH
#   bench_wine      Wine for the Windows build: sets wine64 and wineserver, and exports
#                   the bench's prefix (made on first use, about a minute, and kept in
#                   build/bench-wine/) and a quiet, English Wine
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

bench_settings() {
  local work=$1
  shift
  export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$XDG_CONFIG_HOME/Miravane" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  { echo '[Config]'; for setting in "$@"; do echo "$setting"; done; } >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
}

bench_xvfb() {
  local work=$1 size=$2
  shift 2
  source "$bench_dir/../tests/xvfb.sh"
  start_xvfb "$work" -screen 0 "${size}x24" "$@" || return 1
  xserver_pid=$xvfb_pid
  # Run from a Wayland session (or inside bench/wayland_cpu.sh), the saver would
  # otherwise show on the compositor and leave this server idle.
  unset WAYLAND_DISPLAY
}

# The first field of each thread's schedstat is its time on a processor.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f", t }'; }
wakeups() { awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }' /proc/"$1"/task/*/status; }
now_ns() { awk '{ printf "%.0f", $1 * 1e9 }' /proc/uptime; }
frame_report() { sed -n 's/^starquill: \([0-9]*\) frames in \([0-9.]*\) s$/\1 \2/p' "$1" | tail -n1; }

need_binary() {
  [ -f "$1" ] || { echo "no program at $1 (cmake --preset $2 && cmake --build --preset $2)" >&2; exit 2; }
}

bench_wine() {
  wine64=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver64
  [ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver
  export WINEPREFIX=$bench_dir/../build/bench-wine/prefix
  [ -d "$WINEPREFIX" ] || "$bench_dir/../tests/wine/harness.sh" make-template "$WINEPREFIX" >/dev/null
  export LC_ALL=C.UTF-8 WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
}
