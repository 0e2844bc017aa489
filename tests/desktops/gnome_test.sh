#!/usr/bin/env bash
# The Wayland saver on GNOME's compositor, gnome-shell, headless with two virtual
# monitors (1024x768, then 800x600 to its right), started once for all the cases.
# gnome-shell offers no layer shell, so the saver takes its full-screen toplevel path:
# the scene on the first monitor and the background colour on the second; a key and a
# pointer move each end it with 0, from one remote-desktop session whose devices were
# there before the saver; a window that opens over it ends it too. The idle watcher,
# through mutter's idle monitor: the saver after the delay, a key ends it and it comes
# again; gnome-session's idle inhibit (mocked) keeps it off until the inhibit ends.
#   gnome_test.sh STARQUILL
# gnome-shell needs a system bus with logind where the machine has systemd's seats: the
# test gives it a private bus with python-dbusmock's logind. Exit code 77 (skipped)
# when gnome-shell or those tools are missing or gnome-shell does not start.
set -u
starquill=$1
desktop=gnome
work=$(mktemp -d)
source "$(cd "$(dirname "$0")" && pwd)/desktop.sh"

shell_pid= logind_pid=
cleanup() {
  stop_input
  for pid in $shell_pid $logind_pid; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  stop_desktop_buses
  rm -rf "$work"
}
trap cleanup EXIT

command -v gnome-shell >/dev/null || skip "no gnome-shell (scripts/install-deps.sh installs it)"
"$debian_python" -c 'import dbus, dbusmock' 2>/dev/null || skip "no python3-dbus or python3-dbusmock"
command -v convert >/dev/null || skip "no convert (imagemagick)"

# The system bus: a private daemon with logind mocked, one seat and one session.
start_session_bus || skip "no D-Bus bus (dbus-daemon)"
export DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS
"$debian_python" -m dbusmock --system --template logind >"$work/logind.log" 2>&1 &
logind_pid=$!
logind() { gdbus call --timeout 5 --system --dest org.freedesktop.login1 --object-path /org/freedesktop/login1 "$@"; }
for _ in $(seq 50); do logind --method org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break; sleep 0.1; done
logind --method org.freedesktop.DBus.Mock.AddSeat seat0 >/dev/null &&
  logind --method org.freedesktop.DBus.Mock.AddSession c1 seat0 "$(id -u)" "$(id -un)" true >/dev/null ||
  skip "the mocked logind did not start: $(tail -3 "$work/logind.log")"
# The session bus, where the idle watcher finds mutter's idle monitor.
start_session_bus || skip "no D-Bus session bus (dbus-daemon)"

runtime=$work/gnome-runtime
mkdir -m 700 "$runtime"
mkdir -p "$work/gnome-home"
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" XDG_SESSION_ID=c1 HOME="$work/gnome-home" \
  XDG_CONFIG_HOME="$work/gnome-home/config" XDG_CACHE_HOME="$work/gnome-home/cache" \
  XDG_DATA_HOME="$work/gnome-home/data" \
  gnome-shell --headless --unsafe-mode --no-x11 --wayland-display gnome-test \
  --virtual-monitor 1024x768 --virtual-monitor 800x600 >"$work/gnome-shell.log" 2>&1 &
shell_pid=$!
shell() { gdbus call --timeout 5 --session --dest org.gnome.Shell --object-path /org/gnome/Shell "$@"; }
# Up to 90 s: the first start on a busy machine of two cores takes some 20 s.
started=$((SECONDS + 90))
while [ "$SECONDS" -lt "$started" ]; do
  [ -S "$runtime/gnome-test" ] && shell --method org.gnome.Shell.Eval 'Main.layoutManager._startingUp' 2>/dev/null |
    grep -q "'false'" && break
  kill -0 "$shell_pid" 2>/dev/null || break
  sleep 0.2
done
if ! shell --method org.gnome.Shell.Eval 'Main.layoutManager._startingUp' 2>/dev/null | grep -q "'false'"; then
  tail -5 "$work/gnome-shell.log" >&2
  skip "gnome-shell did not start (or did not answer on D-Bus within 90 s)"
fi
# Headless gnome-shell starts in the overview.
shell --method org.gnome.Shell.Eval 'Main.overview.hide()' >/dev/null
mkdir -m 700 "$work/client-runtime"
export WAYLAND_DISPLAY=$runtime/gnome-test XDG_RUNTIME_DIR=$work/client-runtime
unset DISPLAY

# The input devices: made now, before any saver.
start_input "$here/gnome_input.py" || exit 1

saver_settings
start_saver() { "$starquill" /s "$@" 2>>"$work/saver.err" & saver_pid=$!; }
# The colours of monitor 0 (1024x768 at 0,0) or 1 (800x600 at 1024,0), from a picture
# of the whole stage.
monitors=(1024x768+0+0 800x600+1024+0)
shot_colors() {
  rm -f "$work/shot.png"
  gdbus call --timeout 10 --session --dest org.gnome.Shell --object-path /org/gnome/Shell/Screenshot \
    --method org.gnome.Shell.Screenshot.Screenshot false false "$work/shot.png" >/dev/null 2>"$work/shot.err" &&
    convert "$work/shot.png" -crop "${monitors[$1]}" +repage "$work/shot.ppm" 2>>"$work/shot.err" &&
    colors "$work/shot.ppm"
}
wait_shown() {
  wait_colors 1 only_background "monitor 1 is not all background"
  wait_colors 0 scene "no scene on monitor 0"
}

case_both_monitors_covered() {
  start_saver
  wait_shown
  # The activation moves between the saver's own toplevels, which is no deactivation.
  expect_running "shown on both monitors" 2
  kill -TERM "$saver_pid"
  expect_exit_0 "SIGTERM"
}
case_key_ends_it() {
  start_saver; wait_shown
  expect_running "no input"
  send key 97
  expect_exit_0 "a key"
}
case_pointer_move_ends_it() {
  start_saver; wait_shown
  send move 40 30
  expect_exit_0 "a pointer move"
}
case_new_window_ends_it() {
  start_saver; wait_shown
  expect_running "no window yet"
  # Another program's window, as a notification or a dialog opens: GNOME puts it above
  # the saver and gives it the keys.
  "$here/../wayland/red_window.py" 2>"$work/window.err" &
  case_pids=$!
  expect_exit_0 "a window opened over it" 10
}

case_idle_watcher_through_the_idle_monitor() {
  start_watcher
  saver_comes 20 || fail "no saver 20 s after a start with a delay of 3 s"
  grep -q 'org.gnome.Mutter.IdleMonitor' "$work/saver.err" || fail "mutter's idle monitor is not the idle source"
  wait_shown
  key_ends_watcher_saver 97
  stop_watcher
}
case_gnome_session_inhibit_holds_it_off() {
  # gnome-session, mocked: its idle inhibit (flag 8) is held, as while a video plays.
  local session=(org.gnome.SessionManager /org/gnome/SessionManager org.gnome.SessionManager)
  "$debian_python" -m dbusmock --session "${session[@]}" >"$work/session-mock.log" 2>&1 &
  case_pids=$!
  for _ in $(seq 100); do busctl --user status "${session[0]}" >/dev/null 2>&1 && break; sleep 0.1; done
  inhibited() {
    gdbus call --timeout 5 --session -d "${session[0]}" -o "${session[1]}" -m org.freedesktop.DBus.Mock.AddMethod \
      "${session[2]}" IsInhibited u b "ret = $1" >/dev/null || fail "could not mock IsInhibited"
  }
  inhibited 'args[0] == 8'
  start_watcher
  ! saver_comes 8 || fail "a saver came while gnome-session inhibited idle"
  # The video ends: gnome-session signals that an inhibitor went, the watcher asks
  # again, and the delay counts from the inhibit's end.
  inhibited False
  gdbus call --timeout 5 --session -d "${session[0]}" -o "${session[1]}" -m org.freedesktop.DBus.Mock.EmitSignal \
    "${session[2]}" InhibitorRemoved o "[<objectpath '/org/gnome/SessionManager/Inhibitor1'>]" >/dev/null ||
    fail "could not signal InhibitorRemoved"
  saver_comes 25 || fail "no saver after gnome-session's inhibit ended"
  stop_watcher
}

for name in both_monitors_covered key_ends_it pointer_move_ends_it new_window_ends_it \
            idle_watcher_through_the_idle_monitor gnome_session_inhibit_holds_it_off; do
  run_case "$name"
done
finish
