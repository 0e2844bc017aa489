#!/usr/bin/env bash
# `starquill-idle`, the switch of the idle watcher, laid out as installed, with a
# stand-in for systemctl that notes how it was called and a stand-in watcher beside the
# switch (a process named starquill-idle that notes the signals it gets):
#   manager  with a systemd user manager: on writes the delay where the manager's
#            service reads it, whatever this shell's XDG_CONFIG_HOME, enables the
#            service, reloads a running one; off disables it; status follows; session
#            hands the manager this session's display and takes back a stale one; an
#            unwritable autostart folder still enables the service
#   plain    without a user manager and without a session bus: on starts a watcher at
#            once, detached, a new delay reaches it as SIGHUP, off ends it; two on at
#            once both succeed; an unwritable autostart folder fails
#   bus      without a user manager, with a session bus: the watcher found by its bus
#            name gets SIGHUP and SIGTERM, and only it
#   idle_switch_test.sh manager|plain|bus SOURCE_DIR
set -u
case=$1
linux_dir=$2/packaging/linux
work=$(mktemp -d)
chmod 755 "$work"
watchers=
cleanup() {
  # shellcheck disable=SC2086
  [ -z "$watchers" ] || { kill $watchers 2>/dev/null; wait $watchers 2>/dev/null; }
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Waits up to 10 s for a condition.
wait_for() { for _ in $(seq 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }

root=$work/root
mkdir -p "$root/usr/bin" "$root/usr/share/starquill" "$work/bin"
cp "$linux_dir/starquill-idle" "$root/usr/bin/"
cp "$linux_dir/starquill-idle.desktop" "$root/usr/share/starquill/"
switch=$root/usr/bin/starquill-idle
# The stand-in watcher, run as the program beside the switch.
mkdir -p "$work/watcher"
cat >"$work/watcher/starquill-idle" <<'STANDIN'
#!/bin/sh
echo "start $*" >>"$CALLS"
trap 'echo hup >>"$CALLS"' HUP
trap 'echo term >>"$CALLS"; exit 0' TERM
while :; do sleep 0.1; done
STANDIN
printf '#!/bin/sh\nexec "%s" "$@"\n' "$work/watcher/starquill-idle" >"$root/usr/bin/starquill"
# systemctl as a user manager whose configuration folder is not this shell's.
cat >"$work/bin/systemctl" <<'STANDIN'
#!/bin/sh
echo "systemctl $*" >>"$CALLS"
[ -z "${NO_USER_MANAGER:-}" ] || exit 1
case "$*" in
  "--user show-environment") printf 'HOME=/nowhere\nXDG_CONFIG_HOME=%s\n' "$MANAGER_CONFIG" ;;
  "--user is-active --quiet starquill-idle.service") [ -e "$MANAGER_CONFIG/active" ] ;;
  "--user is-active --quiet graphical-session.target") exit 1 ;;
  "--user is-enabled --quiet starquill-idle.service") [ -e "$MANAGER_CONFIG/enabled" ] ;;
  "--user enable starquill-idle.service") touch "$MANAGER_CONFIG/enabled" ;;
  "--user disable --now starquill-idle.service") rm -f "$MANAGER_CONFIG/enabled" "$MANAGER_CONFIG/active" ;;
esac
STANDIN
chmod +x "$switch" "$root/usr/bin/starquill" "$work/watcher/starquill-idle" "$work/bin/systemctl"
export PATH=$work/bin:$PATH CALLS=$work/calls HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
export MANAGER_CONFIG=$work/manager-config
mkdir -p "$HOME" "$MANAGER_CONFIG"
autostart=$XDG_CONFIG_HOME/autostart/starquill-idle.desktop
: >"$CALLS"

# A session bus of the test's own, as a session has: the switch asks it for the watcher.
start_bus() {
  command -v dbus-daemon >/dev/null || { echo "SKIP: no dbus-daemon"; exit 77; }
  dbus-daemon --session --nofork --print-address=3 3>"$work/bus-address" 2>/dev/null &
  watchers="$watchers $!"
  wait_for '[ -s "$work/bus-address" ]' || { echo "SKIP: dbus-daemon did not start"; exit 77; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
}

case $case in
manager)
  start_bus
  settings=$MANAGER_CONFIG/starquill/idle.conf
  "$switch" on 120 >/dev/null || fail "on 120 failed"
  [ "$(cat "$settings" 2>/dev/null)" = STARQUILL_IDLE_SECONDS=120 ] || fail "the delay is not where the service reads it"
  [ ! -e "$XDG_CONFIG_HOME/starquill/idle.conf" ] || fail "the delay went to this shell's folder"
  # The installed entry, running the switch by its full path.
  diff <(sed "s|^Exec=starquill-idle |Exec=$switch |" "$root/usr/share/starquill/starquill-idle.desktop") "$autostart" ||
    fail "the autostart entry is not the installed one with the switch's path"
  [ -e "$MANAGER_CONFIG/enabled" ] || fail "the service was not enabled"
  [ "$("$switch" status)" = "on 120" ] || fail "status after on 120: $("$switch" status)"

  for bad in 0 86401 5s -1 +5 '' 0300 999999; do
    "$switch" on "$bad" 2>"$work/err"
    [ $? -eq 2 ] || fail "on '$bad' did not end with 2"
    grep -q 'is not a delay' "$work/err" || fail "on '$bad': $(cat "$work/err")"
  done
  [ "$(cat "$settings")" = STARQUILL_IDLE_SECONDS=120 ] || fail "a bad delay changed the delay"
  for line in sometimes "on 5 6" "status now"; do
    # shellcheck disable=SC2086
    "$switch" $line 2>/dev/null
    [ $? -eq 2 ] || fail "'$line' did not end with 2"
  done

  # A running service takes a new delay by a reload, which keeps its inhibits.
  touch "$MANAGER_CONFIG/active"
  : >"$CALLS"
  "$switch" on 90 >/dev/null || fail "on 90 failed"
  grep -qx 'systemctl --user reload starquill-idle.service' "$CALLS" || fail "the running service was not reloaded"
  ! grep -q 'restart' "$CALLS" || fail "the running service was restarted"

  : >"$CALLS"
  DISPLAY=:7 XAUTHORITY="" WAYLAND_DISPLAY="" "$switch" session || fail "session failed"
  grep -Eq '^systemctl --user import-environment DISPLAY( |$)' "$CALLS" || fail "the session's display was not passed: $(cat "$CALLS")"
  grep -qx 'systemctl --user unset-environment WAYLAND_DISPLAY XAUTHORITY' "$CALLS" ||
    fail "a stale WAYLAND_DISPLAY stays with the manager: $(cat "$CALLS")"
  grep -qx 'systemctl --user start starquill-idle.service' "$CALLS" || fail "the service was not started"

  "$switch" off >/dev/null || fail "off failed"
  [ ! -e "$autostart" ] || fail "off left the autostart entry"
  grep -qx 'systemctl --user disable --now starquill-idle.service' "$CALLS" || fail "off did not disable the service"
  [ "$("$switch" status)" = off ] || fail "status after off: $("$switch" status)"

  # An autostart folder that cannot be made: the service is still enabled, and one line says what was not done.
  rm -f "$MANAGER_CONFIG/active"
  rm -rf "$XDG_CONFIG_HOME/autostart" && : >"$XDG_CONFIG_HOME/autostart"
  "$switch" on 60 >/dev/null 2>"$work/err" || fail "on without an autostart folder failed: $(cat "$work/err")"
  [ -e "$MANAGER_CONFIG/enabled" ] || fail "the service was not enabled without an autostart folder"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q 'autostart' "$work/err" || fail "what was not done: $(cat "$work/err")"
  [ "$("$switch" status)" = "on 60" ] || fail "status with the service alone: $("$switch" status)"
  ;;

plain)
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: the case runs the switch as a user of its own, which needs root"; exit 77; }
  # Another user id, so that the switch's search for this user's watchers by name meets
  # no other process of the machine; no user manager and no session bus.
  export NO_USER_MANAGER=1 DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus XDG_RUNTIME_DIR=$work/run DISPLAY=:7
  mkdir -p "$XDG_RUNTIME_DIR"
  chown -R 54321:54321 "$work"
  as_user() { setpriv --reuid=54321 --regid=54321 --clear-groups "$@"; }
  settings=$XDG_CONFIG_HOME/starquill/idle.conf
  watcher() { pgrep -x -u 54321 starquill-idle; }

  as_user "$switch" on 120 >/dev/null || fail "on 120 failed"
  wait_for 'grep -qx "start --idle 120" "$CALLS"' || fail "on started no watcher: $(cat "$CALLS")"
  watchers=$(watcher)
  [ -n "$watchers" ] || fail "the watcher did not stay"
  [ "$(ps -o sid= -p "$watchers" | tr -d ' ')" = "$watchers" ] || fail "the watcher is not detached in a session of its own"
  [ "$(as_user "$switch" status)" = "on 120" ] || fail "status after on 120: $(as_user "$switch" status)"

  as_user "$switch" on 60 >/dev/null || fail "on 60 failed"
  wait_for 'grep -qx hup "$CALLS"' || fail "the running watcher was not told the new delay"
  [ "$(cat "$settings")" = STARQUILL_IDLE_SECONDS=60 ] || fail "on 60 wrote: $(cat "$settings")"
  [ "$(grep -c '^start' "$CALLS")" -eq 1 ] || fail "a second watcher was started: $(cat "$CALLS")"

  # Two at once: neither fails on the other's temporary file, and the file is one of theirs.
  for round in 1 2 3 4 5; do
    as_user "$switch" on 200 >/dev/null 2>"$work/err.a" &
    first=$!
    as_user "$switch" on 300 >/dev/null 2>"$work/err.b" || fail "round $round: $(cat "$work/err.b")"
    wait "$first" || fail "round $round: $(cat "$work/err.a")"
  done
  grep -Eqx 'STARQUILL_IDLE_SECONDS=(200|300)' "$settings" && [ "$(wc -l <"$settings")" -eq 1 ] ||
    fail "two at once left: $(cat "$settings")"
  for left in "$(dirname "$settings")"/.starquill-idle.* "$(dirname "$autostart")"/.starquill-idle.*; do
    [ ! -e "$left" ] || fail "a temporary file was left: $left"
  done

  as_user "$switch" off >/dev/null || fail "off failed"
  [ -z "$(watcher)" ] || fail "off left the watcher running"
  grep -qx term "$CALLS" || fail "the watcher was not ended with SIGTERM"
  [ ! -e "$autostart" ] || fail "off left the autostart entry"
  [ "$(as_user "$switch" status)" = off ] || fail "status after off: $(as_user "$switch" status)"

  # Outside a graphical session on starts nothing; the next login does.
  : >"$CALLS"
  DISPLAY='' as_user "$switch" on 30 >/dev/null || fail "on outside a session failed"
  sleep 1
  ! grep -q '^start' "$CALLS" || fail "on outside a session started a watcher"
  NO_USER_MANAGER=1 as_user "$switch" session &
  wait_for 'grep -qx "start --idle 30" "$CALLS"' || fail "session did not start the watcher with the saved delay"
  watchers=$(watcher)
  as_user "$switch" off >/dev/null || fail "off failed"
  watchers=

  # Without a user manager nothing starts the watcher at login but the autostart entry.
  rm -rf "$XDG_CONFIG_HOME/autostart" && as_user touch "$XDG_CONFIG_HOME/autostart"
  DISPLAY='' as_user "$switch" on 60 >/dev/null 2>"$work/err"
  [ $? -eq 1 ] || fail "on with no way to start at login did not end with 1"
  grep -q 'autostart' "$work/err" || fail "what was not done: $(cat "$work/err")"
  ;;
bus)
  # Without a user manager, on a session bus of the test's own: the watcher of this
  # session is the owner of the watcher's bus name (here a stand-in that is not named
  # starquill-idle), and a starquill-idle --idle of another session is left alone.
  export NO_USER_MANAGER=1 DISPLAY=:7
  start_bus
  cat >"$work/bus-watcher.py" <<'STANDIN'
import os, signal, sys
import dbus
bus = dbus.SessionBus()
bus.request_name("org.miravane.Starquill.IdleWatcher", dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
def note(line):
    with open(os.environ["CALLS"], "a") as calls:
        print(line, file=calls)
signal.signal(signal.SIGHUP, lambda *_: note("bus hup"))
signal.signal(signal.SIGTERM, lambda *_: (note("bus term"), sys.exit(0)))
note("bus start " + " ".join(sys.argv[1:]))
while True:
    signal.pause()
STANDIN
  printf '#!/bin/sh\nexec /usr/bin/python3 "%s" "$@"\n' "$work/bus-watcher.py" >"$root/usr/bin/starquill"
  # Another session's watcher: named starquill-idle, running --idle, on no bus of ours.
  DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus setsid "$work/watcher/starquill-idle" --idle 9 </dev/null >/dev/null 2>&1 &
  other=$!
  watchers="$watchers $other"

  "$switch" on 120 >/dev/null || fail "on 120 failed"
  wait_for 'grep -qx "bus start --idle 120" "$CALLS"' || fail "on started no watcher: $(cat "$CALLS")"
  wait_for 'busctl --user status org.miravane.Starquill.IdleWatcher >/dev/null 2>&1' || fail "the stand-in took no name"
  "$switch" on 60 >/dev/null || fail "on 60 failed"
  wait_for 'grep -qx "bus hup" "$CALLS"' || fail "the session's watcher was not told the new delay"
  "$switch" off >/dev/null || fail "off failed"
  grep -qx "bus term" "$CALLS" || fail "off did not end the session's watcher"
  ! grep -qx hup "$CALLS" && ! grep -qx term "$CALLS" && kill -0 "$other" || fail "another session's watcher was signalled: $(cat "$CALLS")"
  ;;
*) fail "unknown case $case" ;;
esac
echo PASS
