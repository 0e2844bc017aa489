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
#   gnome_session_inhibit  gnome-session's IsInhibited(8) holds the saver off, asked once
#                          when it comes on the bus after the watcher, and not again
#                          while nothing changes; after InhibitorRemoved
#                          it answers false and the saver comes, the delay after that
#   kde_and_logind_inhibit KDE PowerDevil's HasInhibition of the screen settings, then
#                          an idle inhibitor of this user's in logind's ListInhibitors,
#                          hold it off in turn, each asked again on its change signal;
#                          once neither does, the saver comes
#   logind_session         another user's idle inhibitor does not hold the saver off;
#                          this session ($XDG_SESSION_ID) locked (LockedHint) or not in
#                          front (Active false) does, until logind signals otherwise
#   display_session        without $XDG_SESSION_ID and outside any session, the user's
#                          display session is the one whose lock holds the saver off
#   desktop_owns_the_name  in a desktop that serves org.freedesktop.ScreenSaver
#                          ($XDG_CURRENT_DESKTOP), the watcher leaves the name free for
#                          it, even while nobody owns it yet
#   inhibit_limit          one application holds at most 64 inhibits (the next is
#                          refused with LimitsExceeded); others still get theirs
#   bus_flood              thousands of calls queued for the watcher do not keep it from
#                          a SIGTERM: it ends after answering a few of them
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
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP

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
  mocked "$1"
}
# mocked NAME: waits for the mock to own NAME.
mocked() {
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

# calls NAME PATH INTERFACE METHOD: how often the mocked method was called.
calls() {
  gdbus call --session -d "$1" -o "$2" -m org.freedesktop.DBus.Mock.GetCalls | grep -o "'$4'" | wc -l
}
# emit NAME PATH INTERFACE SIGNAL SIGNATURE ARGUMENTS: a signal from the mock.
emit() {
  gdbus call --session -d "$1" -o "$2" -m org.freedesktop.DBus.Mock.EmitSignal "$3" "$4" "$5" "$6" >/dev/null ||
    fail "could not emit $4"
}
# A second bus stands in for the system bus, with logind on it.
login=(org.freedesktop.login1 /org/freedesktop/login1 org.freedesktop.login1.Manager)
start_logind() {
  dbus-daemon --session --nofork --print-address=3 3>"$work/system-address" 2>/dev/null &
  system_bus_pid=$!
  for _ in $(seq 50); do [ -s "$work/system-address" ] && break; sleep 0.1; done
  export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$work/system-address")
  PYTHONUNBUFFERED=1 "$python" -m dbusmock --system "${login[@]}" >"$work/mock-logind.log" 2>&1 &
  mock_pids+=($!)
  for _ in $(seq 100); do
    busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" status "${login[0]}" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the mock of logind did not start"
}
# logind_asked TEXT N: the mocked logind logged a call with TEXT at least N times.
logind_asked() { [ "$(grep -c "$1" "$work/mock-logind.log")" -ge "$2" ]; }
service_up() { busctl --user status org.freedesktop.ScreenSaver >/dev/null 2>&1; }
on_logind() { gdbus call --address "$DBUS_SYSTEM_BUS_ADDRESS" -d "${login[0]}" "$@" >/dev/null; }
# inhibitors WHAT UID: logind's one inhibitor in block mode (none: WHAT empty), with
# BlockInhibited following it and signalled, as logind does.
blocked_added=
inhibitors() {
  local list="[]"
  [ -z "$1" ] || list="[('$1', 'video', 'playing', 'block', dbus.UInt32($2), dbus.UInt32(1))]"
  on_logind -o "${login[1]}" -m org.freedesktop.DBus.Mock.AddMethod "${login[2]}" ListInhibitors '' 'a(ssssuu)' \
    "ret = $list" || fail "could not mock ListInhibitors"
  local how=org.freedesktop.DBus.Properties.Set
  [ -n "$blocked_added" ] || how=org.freedesktop.DBus.Mock.AddProperty
  blocked_added=1
  on_logind -o "${login[1]}" -m "$how" "${login[2]}" BlockInhibited "<'$1'>" || fail "could not set BlockInhibited"
}
ended_by_key() {
  local first
  first=$(saver_pid)
  fire 8
  xdotool key x
  wait_for eval "! kill -0 $first 2>/dev/null" || fail "the key did not end the saver"
}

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
    # gnome-session comes after the watcher (an autostart quicker than its own), with an
    # inhibit held: its arrival on the bus is all the watcher hears.
    start_watcher
    wait_for idle_watch_asked || fail "no idle watch"
    "$python" -m dbusmock --session -t "$here/gnome_session_template.py" >"$work/mock-session.log" 2>&1 &
    mock_pids+=($!)
    mocked "${session[0]}"
    # Asked when it came (twice, should it come while the watcher asked at its start).
    wait_for eval '[ "$(calls "${session[@]}" IsInhibited)" -ge 1 ]' || fail "gnome-session was not asked"
    asked=$(calls "${session[@]}" IsInhibited)
    fire 7
    sleep 12
    no_saver "while gnome-session inhibits idle"
    [ "$(calls "${session[@]}" IsInhibited)" = "$asked" ] || fail "gnome-session was asked again while nothing changed"
    # The inhibit's end is told by the signal; the delay counts from it.
    method "${session[@]}" IsInhibited u b 'ret = False'
    emit "${session[@]}" InhibitorRemoved o "[<objectpath '/org/gnome/SessionManager/Inhibitor1'>]"
    sleep 1
    no_saver "just after the inhibit ended"
    wait_saver 20 "after the inhibit ended" ;;
  kde_and_logind_inhibit)
    agent=(org.kde.Solid.PowerManagement.PolicyAgent /org/kde/Solid/PowerManagement/PolicyAgent
           org.kde.Solid.PowerManagement.PolicyAgent)
    mock "${agent[@]}"
    method "${agent[@]}" HasInhibition u b 'ret = args[0] == 4'
    start_logind
    inhibitors sleep:idle "$(id -u)"
    start_watcher
    wait_for idle_watch_asked || fail "no idle watch"
    wait_for eval '[ "$(calls "${agent[@]}" HasInhibition)" = 1 ]' || fail "PowerDevil was not asked"
    wait_for logind_asked ListInhibitors 1 || fail "logind was not asked"
    fire 7
    sleep 4
    no_saver "while PowerDevil and logind inhibit"
    method "${agent[@]}" HasInhibition u b 'ret = False'
    emit "${agent[@]}" InhibitionsChanged 'a(ss)as' '[<@a(ss) []>, <["video"]>]'
    wait_for eval '[ "$(calls "${agent[@]}" HasInhibition)" = 2 ]' || fail "PowerDevil was not asked on its signal"
    sleep 4
    no_saver "while logind inhibits idle"
    inhibitors "" 0
    wait_saver 20 "once nothing inhibits" ;;
  logind_session)
    start_logind
    session_path=/org/freedesktop/login1/session/c1
    on_logind -o "${login[1]}" -m org.freedesktop.DBus.Mock.AddObject "$session_path" \
      org.freedesktop.login1.Session "{'Id': <'c1'>, 'LockedHint': <false>, 'Active': <true>}" '[]' ||
      fail "could not mock the session"
    on_logind -o "${login[1]}" -m org.freedesktop.DBus.Mock.AddMethod "${login[2]}" GetSession s o \
      "ret = '/org/freedesktop/login1/session/' + args[0]" || fail "could not mock GetSession"
    # Another user's video, in a session behind this one, does not count.
    inhibitors idle $(($(id -u) + 1))
    XDG_SESSION_ID=c1 start_watcher
    wait_for idle_watch_asked || fail "no idle watch"
    asked=1
    wait_for logind_asked "GetAll $session_path" $asked || fail "the session was not asked"
    fire 7
    wait_saver 10 "with only another user's idle inhibitor"
    for hold in "LockedHint true false" "Active false true"; do
      set -- $hold
      ended_by_key
      on_logind -o "$session_path" -m org.freedesktop.DBus.Properties.Set org.freedesktop.login1.Session "$1" "<$2>"
      asked=$((asked + 1))
      wait_for logind_asked "GetAll $session_path" $asked || fail "the session was not asked again on its signal"
      fire 7
      sleep 4
      no_saver "while the session's $1 is $2"
      on_logind -o "$session_path" -m org.freedesktop.DBus.Properties.Set org.freedesktop.login1.Session "$1" "<$3>"
      asked=$((asked + 1))
      wait_saver 20 "once the session's $1 is $3"
    done ;;
  display_session)
    start_logind
    uid=$(id -u)
    session_path=/org/freedesktop/login1/session/c2
    user_path=/org/freedesktop/login1/user/_$uid
    on_logind -o "${login[1]}" -m org.freedesktop.DBus.Mock.AddObject "$session_path" \
      org.freedesktop.login1.Session "{'Id': <'c2'>, 'LockedHint': <true>, 'Active': <true>}" '[]' ||
      fail "could not mock the session"
    on_logind -o "${login[1]}" -m org.freedesktop.DBus.Mock.AddObject "$user_path" org.freedesktop.login1.User \
      "{'Display': <('c2', objectpath '$session_path')>}" '[]' || fail "could not mock the user"
    on_logind -o "${login[1]}" -m org.freedesktop.DBus.Mock.AddMethod "${login[2]}" GetSessionByPID u o \
      "raise dbus.exceptions.DBusException('no session', name='org.freedesktop.login1.NoSessionForPID')" ||
      fail "could not mock GetSessionByPID"
    on_logind -o "${login[1]}" -m org.freedesktop.DBus.Mock.AddMethod "${login[2]}" GetUser u o "ret = '$user_path'" ||
      fail "could not mock GetUser"
    env -u XDG_SESSION_ID "$starquill" --idle 3 2>>"$work/watcher.err" &
    watcher_pid=$!
    wait_for idle_watch_asked || fail "no idle watch"
    wait_for logind_asked "GetAll $session_path" 1 || fail "the user's display session was not asked"
    fire 7
    sleep 4
    no_saver "while the user's display session is locked"
    on_logind -o "$session_path" -m org.freedesktop.DBus.Properties.Set org.freedesktop.login1.Session LockedHint \
      "<false>"
    wait_saver 20 "once the user's display session is unlocked" ;;
  desktop_owns_the_name)
    XDG_CURRENT_DESKTOP=ubuntu:KDE start_watcher
    wait_for idle_watch_asked || fail "no idle watch"
    wait_for grep -q watching "$work/watcher.err" || fail "the watcher did not start"
    busctl --user status org.freedesktop.ScreenSaver >/dev/null 2>&1 &&
      fail "the watcher took org.freedesktop.ScreenSaver in KDE's session"
    # The desktop's own service, which does not ask to replace an owner, gets it.
    mock org.freedesktop.ScreenSaver /org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver ;;
  inhibit_limit)
    start_watcher
    wait_for service_up || fail "no service"
    "$python" "$here/inhibit_limit.py" >"$work/limit.out" 2>&1 || fail "$(cat "$work/limit.out")" ;;
  bus_flood)
    start_watcher
    wait_for service_up || fail "no service"
    # The calls wait on the bus while the watcher is stopped; then SIGTERM comes with them.
    kill -STOP "$watcher_pid"
    "$python" "$here/flooding_client.py" 5000 "$work/sent" >"$work/flood.out" 2>&1 &
    flood_pid=$!
    wait_for test -e "$work/sent" || fail "the calls were not sent"
    kill -TERM "$watcher_pid"
    kill -CONT "$watcher_pid"
    wait "$watcher_pid" || fail "the watcher ended with $?"
    watcher_pid=
    wait "$flood_pid" || fail "the flooding client failed: $(cat "$work/flood.out")"
    answered=$(tail -n1 "$work/flood.out")
    # One turn of the loop handles 64 a bus; everything a reading of the socket brings
    # is a few hundred.
    [ "$answered" -le 128 ] || fail "$answered of 5000 calls were answered before the SIGTERM" ;;
  *) fail "unknown case" ;;
esac
echo "PASS ($case_name)"
