#!/usr/bin/env bash
# The switch and the watcher it starts, in a session as a user has it: an Xvfb
# (MIT-SCREEN-SAVER), the build installed below ~/.local as a user installs it for
# themselves, and either world:
#   manager   a real systemd user manager (tests/idle/user_manager.sh) with its session
#             bus; the session's DISPLAY is imported before the session target starts,
#             as a desktop does, and the watcher runs as the service
#   bus       no user manager, a session bus of the test's own; the watcher runs
#             detached, found by its bus name
# and the cases:
#   turn_on         on 3, run with an XDG_CONFIG_HOME not the manager's: the installed
#                   program watches with a delay of 3 s, and the saver comes
#   delay_change    on 4 while an application holds an inhibit: the same watcher takes
#                   it (the service reloaded, not restarted), the inhibit still holds the
#                   saver off, and when the application leaves the saver comes
#   off             off ends the watcher and its saver; status says off
#   stale_wayland   a WAYLAND_DISPLAY an earlier session left (in the manager, or in the
#                   environment): the saver still comes, on X11
#   switch_session_test.sh WORLD CASE BUILD_DIR X11_PROBE
# Exit code 77 (skipped) where the manager, the bus or Xvfb cannot start.
set -u
world=$1 case_name=$2 build_dir=$3 probe=$4
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*" >&2; exit 77; }
for tool in Xvfb xdpyinfo xdotool busctl systemctl /usr/bin/python3 cmake; do
  command -v "$tool" >/dev/null || skip "no $tool (scripts/install-deps.sh installs it)"
done
source "$here/user_manager.sh"
[ "$world" = manager ] && in_private_mounts "$@"

work=$(mktemp -d)
xvfb_pid= app_pid= bus_pid=
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null
  stop_user_manager
  # Without a manager the watcher is the test's to end.
  [ "$world" = bus ] && [ -n "$(watcher_pid)" ] && kill "$(watcher_pid)"
  for pid in $xvfb_pid $bus_pid; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($world $case_name): $*" >&2
  [ -s "$work/service.log" ] && sed 's/^/  service: /' "$work/service.log" >&2
  exit 1
}

export LSAN_OPTIONS="suppressions=$here/../qt/lsan.supp:print_suppressions=0"
if [ "$world" = manager ]; then
  start_user_manager "$work"
  unit=starquill-idle.service
  watcher_pid() { systemctl --user show -p MainPID --value "$unit" | grep -vx 0; }
else
  export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  dbus-daemon --session --nofork --print-address=3 3>"$work/bus-address" 2>/dev/null &
  bus_pid=$!
  for _ in $(seq 50); do [ -s "$work/bus-address" ] && break; sleep 0.1; done
  [ -s "$work/bus-address" ] || skip "dbus-daemon did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
  watcher_pid() {
    busctl --user call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus GetConnectionUnixProcessID \
      s org.miravane.Starquill.IdleWatcher 2>/dev/null | sed -n 's/^u //p'
  }
fi
source "$here/../xvfb.sh"
unset WAYLAND_DISPLAY
start_xvfb "$work" -screen 0 640x480x24 -br || skip "Xvfb did not start"

# The build, installed as a user installs it for themselves.
cmake --install "$build_dir" --prefix "$HOME/.local" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
switch=$HOME/.local/bin/starquill-idle
[ "$world" = bus ] || systemctl --user daemon-reload
# The saver's settings: its background 0x00336699 as a GDI colour shows as 996633; no text.
mkdir -p "$HOME/.config/Miravane"
printf '[Config]\nBackColor=%d\nMessageShow=0\nShowFPS=0\n' $((0x336699)) >"$HOME/.config/Miravane/Starquill.ini"
background=996633
# The shell the user types in has a configuration folder the manager does not know; a
# watcher started from it without a manager reads its settings there.
export XDG_CONFIG_HOME=$work/shell-config
mkdir -p "$XDG_CONFIG_HOME"
cp -r "$HOME/.config/Miravane" "$XDG_CONFIG_HOME/"
if [ "$world" = manager ]; then
  # The desktop hands the manager its display before its session target starts.
  systemctl --user import-environment DISPLAY
  start_session() { start_graphical_session || fail "the session target did not start"; }
else
  start_session() { :; }
fi

command_of() { tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null; }
# Waits up to 10 s for the watcher to run from the installed program with a delay of $1
# (a new delay comes by SIGHUP, and the command line keeps the first).
wait_watcher() {
  local pid
  for _ in $(seq 100); do
    pid=$(watcher_pid)
    [ -n "$pid" ] && [ "$(command_of "$pid")" = "$HOME/.local/bin/starquill --idle $1 " ] && return 0
    sleep 0.1
  done
  fail "no watcher with $1 s: $(command_of "$pid")"
}
saver_pid() { pgrep -P "$(watcher_pid)" 2>/dev/null | head -n1; }
# The user's input, just before the watcher starts: the session is not idle yet.
touch_input() { xdotool mousemove_relative 1 1; }
# Waits up to $1 seconds for the saver to cover the screen with its background.
wait_saver() {
  local out
  for _ in $(seq $(($1 * 5))); do
    if [ -n "$(saver_pid)" ]; then
      out=$("$probe" grab) && [ "${out%% *}" = "$background" ] && return 0
    fi
    sleep 0.2
  done
  fail "$2: no saver after $1 s: $(echo "${out:-}" | head -2 | tr '\n' ' ')"
}

case $case_name in
  turn_on)
    start_session
    touch_input
    "$switch" on 3 >/dev/null 2>"$work/err" || fail "on 3: $(cat "$work/err")"
    wait_watcher 3
    # Where the watcher reads it: the manager's folder, or without one the shell's.
    config=$XDG_CONFIG_HOME
    [ "$world" = bus ] || config=$HOME/.config
    [ "$(cat "$config/starquill/idle.conf")" = STARQUILL_IDLE_SECONDS=3 ] || fail "the delay is not in $config"
    [ "$("$switch" status)" = "on 3" ] || fail "status: $("$switch" status)"
    wait_saver 10 "on 3" ;;
  delay_change)
    start_session
    touch_input
    "$switch" on 3 >/dev/null 2>"$work/err" || fail "on 3: $(cat "$work/err")"
    wait_watcher 3
    for _ in $(seq 50); do busctl --user status org.freedesktop.ScreenSaver >/dev/null 2>&1 && break; sleep 0.1; done
    /usr/bin/python3 "$here/inhibiting_app.py" /ScreenSaver >"$work/cookie" 2>"$work/app.err" & app_pid=$!
    for _ in $(seq 50); do [ -s "$work/cookie" ] && break; sleep 0.1; done
    [ -s "$work/cookie" ] || fail "the application got no inhibit: $(cat "$work/app.err")"
    watcher=$(watcher_pid)
    "$switch" on 4 >/dev/null 2>"$work/err" || fail "on 4: $(cat "$work/err")"
    [ "$(watcher_pid)" = "$watcher" ] || fail "the new delay started another watcher"
    [ "$world" = bus ] || [ "$(systemctl --user show -p NRestarts --value "$unit")" = 0 ] ||
      fail "the new delay restarted the service"
    sleep 7
    [ -z "$(saver_pid)" ] || fail "the inhibit no longer holds after the new delay"
    [ "$(watcher_pid)" = "$watcher" ] || fail "the watcher did not stay after SIGHUP"
    kill "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=
    wait_saver 10 "once the application left" ;;
  off)
    start_session
    touch_input
    "$switch" on 3 >/dev/null 2>"$work/err" || fail "on 3: $(cat "$work/err")"
    wait_watcher 3
    wait_saver 10 "on 3"
    watcher=$(watcher_pid) saver=$(saver_pid)
    "$switch" off >/dev/null 2>"$work/err" || fail "off: $(cat "$work/err")"
    ! kill -0 "$watcher" 2>/dev/null && ! kill -0 "$saver" 2>/dev/null || fail "off left the watcher or its saver"
    [ "$world" = bus ] || [ "$(systemctl --user is-enabled "$unit")" = disabled ] || fail "off left the service enabled"
    [ "$("$switch" status)" = off ] || fail "status after off: $("$switch" status)" ;;
  stale_wayland)
    if [ "$world" = manager ]; then
      # Turned on in an earlier session; this one starts with a stale WAYLAND_DISPLAY.
      env -u DISPLAY "$switch" on 3 >/dev/null 2>"$work/err" || fail "on 3 outside a session: $(cat "$work/err")"
      [ -z "$(watcher_pid)" ] || fail "on outside a session started the service"
      systemctl --user set-environment WAYLAND_DISPLAY=wayland-gone
      touch_input
      start_session
    else
      touch_input
      WAYLAND_DISPLAY=wayland-gone "$switch" on 3 >/dev/null 2>"$work/err" || fail "on 3: $(cat "$work/err")"
    fi
    wait_watcher 3
    wait_saver 10 "with a stale WAYLAND_DISPLAY"
    ! grep -q 'Wayland' "$work/service.log" 2>/dev/null || fail "the saver tried the gone compositor" ;;
  *)
    fail "unknown case" ;;
esac
echo "PASS ($case_name)"
