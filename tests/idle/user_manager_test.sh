#!/usr/bin/env bash
# The switch and the service on a real systemd user manager (tests/idle/user_manager.sh),
# with the build installed below the manager's ~/.local as a user would install it, an
# Xvfb for the session (MIT-SCREEN-SAVER), and the session's DISPLAY imported into the
# manager before the session target starts, as a desktop does:
#   turn_on         on 3, run with an XDG_CONFIG_HOME not the manager's: the service
#                   runs the installed program with a delay of 3 s, and the saver comes
#   delay_change    on 4 while an application holds an inhibit: the service is reloaded,
#                   not restarted, the inhibit still holds the saver off, and when the
#                   application leaves the saver comes
#   off             off ends the watcher and its saver; status says off
#   stale_wayland   the manager keeps a WAYLAND_DISPLAY an earlier session left; at the
#                   session's start the service's saver still comes, on X11
#   user_manager_test.sh CASE BUILD_DIR X11_PROBE
# Exit code 77 (skipped) where the manager or Xvfb cannot start.
set -u
case_name=$1 build_dir=$2 probe=$3
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*" >&2; exit 77; }
for tool in Xvfb xdpyinfo xdotool busctl systemctl /usr/bin/python3 cmake; do
  command -v "$tool" >/dev/null || skip "no $tool (scripts/install-deps.sh installs it)"
done
source "$here/user_manager.sh"
in_private_mounts "$@"

work=$(mktemp -d)
xvfb_pid= app_pid=
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null
  stop_user_manager
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($case_name): $*" >&2
  [ -s "$work/service.log" ] && sed 's/^/  service: /' "$work/service.log" >&2
  exit 1
}

export LSAN_OPTIONS="suppressions=$here/../qt/lsan.supp:print_suppressions=0"
start_user_manager "$work"
source "$here/../xvfb.sh"
unset WAYLAND_DISPLAY
start_xvfb "$work" -screen 0 640x480x24 -br || skip "Xvfb did not start"

# The build, installed as a user installs it for themselves.
cmake --install "$build_dir" --prefix "$HOME/.local" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
switch=$HOME/.local/bin/starquill-idle
systemctl --user daemon-reload
# The saver's settings: its background 0x00336699 as a GDI colour shows as 996633; no text.
mkdir -p "$HOME/.config/Miravane"
printf '[Config]\nBackColor=%d\nMessageShow=0\nShowFPS=0\n' $((0x336699)) >"$HOME/.config/Miravane/Starquill.ini"
background=996633
# The shell the user types in has a configuration folder the manager does not know.
export XDG_CONFIG_HOME=$work/shell-config
# The desktop hands the manager its display before its session target starts.
systemctl --user import-environment DISPLAY

unit=starquill-idle.service
main_pid() { systemctl --user show -p MainPID --value "$unit"; }
command_of() { tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null; }
# Waits up to 10 s for the service to run the installed program with a delay of $1.
wait_service() {
  local pid
  for _ in $(seq 100); do
    pid=$(main_pid)
    [ "$pid" != 0 ] && [ "$(command_of "$pid")" = "$HOME/.local/bin/starquill --idle $1 " ] && return 0
    sleep 0.1
  done
  fail "the service does not run the watcher with $1 s: $(systemctl --user is-active "$unit"), $(command_of "$pid")"
}
saver_pid() { pgrep -P "$(main_pid)" 2>/dev/null | head -n1; }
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
    start_graphical_session || fail "the session target did not start"
    touch_input
    "$switch" on 3 >/dev/null 2>"$work/err" || fail "on 3: $(cat "$work/err")"
    wait_service 3
    [ "$(cat "$HOME/.config/starquill/idle.conf")" = STARQUILL_IDLE_SECONDS=3 ] ||
      fail "the delay is not in the manager's configuration folder"
    [ "$("$switch" status)" = "on 3" ] || fail "status: $("$switch" status)"
    wait_saver 10 "on 3" ;;
  delay_change)
    start_graphical_session || fail "the session target did not start"
    touch_input
    "$switch" on 3 >/dev/null 2>"$work/err" || fail "on 3: $(cat "$work/err")"
    wait_service 3
    for _ in $(seq 50); do busctl --user status org.freedesktop.ScreenSaver >/dev/null 2>&1 && break; sleep 0.1; done
    /usr/bin/python3 "$here/inhibiting_app.py" /ScreenSaver >"$work/cookie" 2>"$work/app.err" & app_pid=$!
    for _ in $(seq 50); do [ -s "$work/cookie" ] && break; sleep 0.1; done
    [ -s "$work/cookie" ] || fail "the application got no inhibit: $(cat "$work/app.err")"
    watcher=$(main_pid)
    "$switch" on 4 >/dev/null 2>"$work/err" || fail "on 4: $(cat "$work/err")"
    [ "$(main_pid)" = "$watcher" ] && [ "$(systemctl --user show -p NRestarts --value "$unit")" = 0 ] ||
      fail "the new delay restarted the watcher"
    sleep 7
    [ -z "$(saver_pid)" ] || fail "the inhibit no longer holds after the new delay"
    [ "$(main_pid)" = "$watcher" ] || fail "the watcher did not stay after SIGHUP: $(systemctl --user is-active "$unit")"
    kill "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=
    wait_saver 10 "once the application left" ;;
  off)
    start_graphical_session || fail "the session target did not start"
    touch_input
    "$switch" on 3 >/dev/null 2>"$work/err" || fail "on 3: $(cat "$work/err")"
    wait_service 3
    wait_saver 10 "on 3"
    watcher=$(main_pid) saver=$(saver_pid)
    "$switch" off >/dev/null 2>"$work/err" || fail "off: $(cat "$work/err")"
    ! kill -0 "$watcher" 2>/dev/null && ! kill -0 "$saver" 2>/dev/null || fail "off left the watcher or its saver"
    [ "$(systemctl --user is-enabled "$unit")" = disabled ] || fail "off left the service enabled"
    [ "$("$switch" status)" = off ] || fail "status after off: $("$switch" status)" ;;
  stale_wayland)
    # Turned on in an earlier session; this one starts with a stale WAYLAND_DISPLAY.
    env -u DISPLAY "$switch" on 3 >/dev/null 2>"$work/err" || fail "on 3 outside a session: $(cat "$work/err")"
    [ "$(systemctl --user is-active "$unit")" != active ] || fail "on outside a session started the service"
    systemctl --user set-environment WAYLAND_DISPLAY=wayland-gone
    touch_input
    start_graphical_session || fail "the session target did not start"
    wait_service 3
    wait_saver 10 "with a stale WAYLAND_DISPLAY"
    ! grep -q 'Wayland' "$work/service.log" || fail "the saver tried the gone compositor" ;;
  *)
    fail "unknown case" ;;
esac
echo "PASS ($case_name)"
