#!/usr/bin/env bash
# The idle watcher against the desktops' D-Bus services, mocked with python3-dbusmock
# on a session bus (and a system bus) of the test's own; the saver itself shows on an
# Xvfb.
#   mutter_idle_monitor    GNOME's idle monitor is the source (it comes before X11):
#                          an idle watch for the delay; its WatchFired starts the saver,
#                          a user-active watch follows; a key ends the saver and the
#                          next WatchFired shows it again. The desktop owns
#                          org.freedesktop.ScreenSaver: the watcher leaves it alone.
#   mutter_already_idle    the monitor's idle time is beyond the delay when the watcher
#                          starts, and its watch does not fire: the saver comes
#   mutter_comes_back      the monitor leaves the bus and comes back (GNOME Shell
#                          restarting): the watcher goes on and watches it again
#   gnome_session_inhibit  gnome-session's IsInhibited(8) holds the saver off; once it
#                          answers false the saver comes, after the delay
#   kde_and_logind_inhibit KDE PowerDevil's HasInhibition of the screen settings, then
#                          logind's BlockInhibited holding "idle", hold it off in turn;
#                          once neither does, the saver comes
#   desktop_mock_test.sh CASE STARQUILL X11_PROBE
# Exit code 77 (skipped) when a tool is missing.
set -u
case_name=$1 starquill=$2 probe=$3
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3

skip() { echo "SKIP: $*" >&2; exit 77; }
for tool in dbus-daemon gdbus busctl Xvfb xdotool "$python"; do
  command -v "$tool" >/dev/null || skip "no $tool (scripts/install-deps.sh installs it)"
done
"$python" -c 'import dbusmock' 2>/dev/null || skip "no python3-dbusmock"

work=$(mktemp -d)
watcher_pid= bus_pid= system_bus_pid= xvfb_pid= mock_pids=()
cleanup() {
  local pids
  pids=$(echo $watcher_pid "${mock_pids[@]}")
  for pid in $pids; do kill "$pid" 2>/dev/null; done
  [ -z "$pids" ] || wait $pids 2>/dev/null
  for pid in $xvfb_pid $bus_pid $system_bus_pid; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($case_name): $*" >&2
  [ -s "$work/watcher.err" ] && sed 's/^/  watcher: /' "$work/watcher.err" >&2
  exit 1
}

export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Miravane" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf '[Config]\nNumStars=-1\nFlyingChars=-1\nMessageShow=0\nShowFPS=0\n' >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
export LSAN_OPTIONS="suppressions=$here/../qt/lsan.supp:print_suppressions=0"
unset WAYLAND_DISPLAY

source "$here/../xvfb.sh"
start_xvfb "$work" -screen 0 640x480x24 -br || skip "Xvfb did not start"
dbus-daemon --session --nofork --print-address=3 3>"$work/bus-address" 2>/dev/null &
bus_pid=$!
for _ in $(seq 50); do [ -s "$work/bus-address" ] && break; sleep 0.1; done
[ -s "$work/bus-address" ] || skip "dbus-daemon did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")

# mock NAME PATH INTERFACE: a dbusmock object, once its name is on the bus.
mock() {
  "$python" -m dbusmock --session "$1" "$2" "$3" >"$work/mock-$1.log" 2>&1 &
  mock_pids+=($!)
  for _ in $(seq 100); do busctl --user status "$1" >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "the mock of $1 did not start"
}
# method NAME PATH INTERFACE METHOD IN OUT CODE: what the mocked method does.
method() {
  gdbus call --session -d "$1" -o "$2" -m org.freedesktop.DBus.Mock.AddMethod "$3" "$4" "$5" "$6" "$7" >/dev/null ||
    fail "could not mock $4"
}
monitor=(org.gnome.Mutter.IdleMonitor /org/gnome/Mutter/IdleMonitor/Core org.gnome.Mutter.IdleMonitor)
fire() {
  gdbus call --session -d "${monitor[0]}" -o "${monitor[1]}" -m org.freedesktop.DBus.Mock.EmitSignal \
    "${monitor[2]}" WatchFired u "[<uint32 $1>]" >/dev/null || fail "could not fire watch $1"
}
mock "${monitor[@]}"
method "${monitor[@]}" AddIdleWatch t u 'ret = dbus.UInt32(7)'
method "${monitor[@]}" AddUserActiveWatch '' u 'ret = dbus.UInt32(8)'

start_watcher() { "$starquill" --idle 3 2>>"$work/watcher.err" & watcher_pid=$!; }
saver_pid() { pgrep -P "$watcher_pid" 2>/dev/null | head -n1; }
wait_saver() {
  local out
  for _ in $(seq $(($1 * 5))); do
    if [ -n "$(saver_pid)" ]; then
      out=$("$probe" grab)
      [ "$(echo "$out" | wc -l)" = 1 ] && [ "${out%% *}" = 000080 ] && return 0
    fi
    sleep 0.2
  done
  fail "$2: no saver after $1 s ($([ -n "$(saver_pid)" ] && echo "a saver runs, not drawn" || echo "no saver process"))"
}
no_saver() { [ -z "$(saver_pid)" ] || fail "$1: a saver runs"; }
wait_for() { for _ in $(seq 50); do "$@" && return 0; sleep 0.1; done; return 1; }
idle_watch_asked() { gdbus call --session -d "${monitor[0]}" -o "${monitor[1]}" \
  -m org.freedesktop.DBus.Mock.GetMethodCalls AddIdleWatch | grep -q 'uint64 3000'; }
active_watch_asked() { gdbus call --session -d "${monitor[0]}" -o "${monitor[1]}" \
  -m org.freedesktop.DBus.Mock.GetMethodCalls AddUserActiveWatch | grep -q uint64; }

case $case_name in
  mutter_idle_monitor)
    mock org.freedesktop.ScreenSaver /org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver
    desktop_owner=$(busctl --user status org.freedesktop.ScreenSaver | sed -n 's/^PID=//p')
    start_watcher
    wait_for idle_watch_asked || fail "no idle watch of 3000 ms"
    grep -q 'org.gnome.Mutter.IdleMonitor' "$work/watcher.err" || fail "the idle monitor is not the source"
    sleep 4
    no_saver "4 s with no WatchFired"
    fire 7
    wait_saver 10 "after the idle watch fired"
    wait_for active_watch_asked || fail "no user-active watch after the idle watch"
    owner=$(busctl --user status org.freedesktop.ScreenSaver | sed -n 's/^PID=//p')
    [ "$owner" = "$desktop_owner" ] || fail "org.freedesktop.ScreenSaver was taken from the desktop ($owner)"
    first=$(saver_pid)
    fire 8
    xdotool key x
    wait_for eval '! kill -0 "$first" 2>/dev/null' || fail "the key did not end the saver"
    sleep 1
    no_saver "after the key, before the idle watch fired again"
    fire 7
    wait_saver 10 "after the idle watch fired again" ;;
  mutter_already_idle)
    method "${monitor[@]}" GetIdletime '' t 'ret = dbus.UInt64(5000)'
    start_watcher
    wait_saver 10 "started into a session idle for 5 s"
    wait_for active_watch_asked || fail "no user-active watch after the idle time" ;;
  mutter_comes_back)
    start_watcher
    wait_for idle_watch_asked || fail "no idle watch"
    kill "${mock_pids[0]}"; wait "${mock_pids[0]}" 2>/dev/null
    sleep 1
    kill -0 "$watcher_pid" 2>/dev/null || fail "the watcher ended when the monitor left"
    mock "${monitor[@]}"
    method "${monitor[@]}" AddIdleWatch t u 'ret = dbus.UInt32(7)'
    method "${monitor[@]}" AddUserActiveWatch '' u 'ret = dbus.UInt32(8)'
    wait_for idle_watch_asked || fail "no idle watch once the monitor came back"
    fire 7
    wait_saver 10 "after the new monitor's watch fired" ;;
  gnome_session_inhibit)
    session=(org.gnome.SessionManager /org/gnome/SessionManager org.gnome.SessionManager)
    mock "${session[@]}"
    method "${session[@]}" IsInhibited u b 'ret = args[0] == 8'
    start_watcher
    wait_for idle_watch_asked || fail "no idle watch"
    fire 7
    sleep 4
    no_saver "while gnome-session inhibits idle"
    # The desktop's inhibit is asked again every 10 s; the delay counts from its end.
    method "${session[@]}" IsInhibited u b 'ret = False'
    sleep 2
    no_saver "just after the inhibit ended"
    wait_saver 20 "after the inhibit ended" ;;
  kde_and_logind_inhibit)
    agent=(org.kde.Solid.PowerManagement.PolicyAgent /org/kde/Solid/PowerManagement/PolicyAgent
           org.kde.Solid.PowerManagement.PolicyAgent)
    mock "${agent[@]}"
    method "${agent[@]}" HasInhibition u b 'ret = args[0] == 4'
    # A second bus stands in for the system bus, with logind on it.
    dbus-daemon --session --nofork --print-address=3 3>"$work/system-address" 2>/dev/null &
    system_bus_pid=$!
    for _ in $(seq 50); do [ -s "$work/system-address" ] && break; sleep 0.1; done
    export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$work/system-address")
    login=(org.freedesktop.login1 /org/freedesktop/login1 org.freedesktop.login1.Manager)
    "$python" -m dbusmock --system "${login[@]}" >"$work/mock-logind.log" 2>&1 &
    mock_pids+=($!)
    for _ in $(seq 100); do
      busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" status "${login[0]}" >/dev/null 2>&1 && break
      sleep 0.1
    done
    blocked() {
      gdbus call --address "$DBUS_SYSTEM_BUS_ADDRESS" -d "${login[0]}" -o "${login[1]}" -m "$1" "${login[2]}" \
        BlockInhibited "<'$2'>" >/dev/null || fail "could not set BlockInhibited"
    }
    blocked org.freedesktop.DBus.Mock.AddProperty sleep:idle:shutdown
    start_watcher
    wait_for idle_watch_asked || fail "no idle watch"
    fire 7
    sleep 4
    no_saver "while PowerDevil and logind inhibit"
    method "${agent[@]}" HasInhibition u b 'ret = False'
    sleep 15
    no_saver "while logind inhibits idle"
    blocked org.freedesktop.DBus.Properties.Set sleep:shutdown
    wait_saver 20 "once nothing inhibits" ;;
  *) fail "unknown case" ;;
esac
echo "PASS ($case_name)"
