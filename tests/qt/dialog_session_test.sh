#!/usr/bin/env bash
# The settings dialog (starquill /c) in a session of the test's own, driven through the
# accessibility tree (tests/qt/dialog_atspi.py) with a session bus and an accessibility
# bus of its own, and a stand-in switch starquill-idle on PATH that records its calls:
#   idle_row   tick "start on idle", set 30 minutes, OK: the switch ran "on 1800";
#              opened again the row shows it; untick, OK: "off" ran
#   settings   the dialog shows (a screenshot kept as an artifact); a setting changed
#              and OK reaches the settings file; on sway, a WAYLAND_DISPLAY whose
#              compositor is gone ends with 1 and one line
#   error_box  the switch fails on OK: the error box says why in the dialog's
#              language, and the other settings are stored all the same
#   x11_notes  the row says so when the X server blanks sooner than the delay, and when
#              xscreensaver runs (its root window property), which takes the start away
#   desktop_notes  the row names KDE's screen energy saving (its power profile) and
#              GNOME's blank delay (gsettings, keyfile backend) when sooner, and
#              mate-screensaver when it owns its name on the session bus
#   real_switch  the same as idle_row with the real switch (packaging/linux) beside a
#              link to the program, no user manager: OK starts the watcher with the
#              delay (starquill --idle 60), and turning it off ends it
# SESSION is xvfb (an X server) or sway (headless, no X server at all: the dialog is a
# Wayland window).
#   dialog_session_test.sh SESSION CASE STARQUILL ARTIFACTS
# Exit code 77 (skipped) when a tool is missing or the session does not start.
set -u
session=$1 case_name=$2 starquill=$3 artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIP: $*" >&2; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
tools=(dbus-daemon /usr/bin/python3 /usr/libexec/at-spi-bus-launcher)
[ "$session" = sway ] && tools+=(sway swaymsg grim) || tools+=(Xvfb xdpyinfo xset xprop)
for tool in "${tools[@]}"; do command -v "$tool" >/dev/null || skip "no $tool (scripts/install-deps.sh installs it)"; done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "no pyatspi (python3-pyatspi)"

work=$(mktemp -d)
bus_pid= a11y_pid= dialog_pid= xvfb_pid= sway_pid= mate_pid=
# The idle watchers this test's switch started (their environment names the test's folder).
watchers() {
  local environ pid
  for environ in $(grep -lzx "STARQUILL_TEST_SWITCH=$work" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q -- '--idle ' && echo "$pid"
  done
}
cleanup() {
  local pid
  for pid in $(watchers); do kill "$pid" 2>/dev/null; done
  for pid in $dialog_pid $mate_pid $a11y_pid $bus_pid $xvfb_pid; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  [ "$session" != sway ] || stop_sway
  rm -rf "$work"
}
trap cleanup EXIT
# Qt's Wayland platform leaves some of libwayland-client's proxies at exit (one stack
# frame deep, nothing of ours); the saver's own Wayland tests keep the plain list.
{
  cat "$here/lsan.supp"
  [ "$session" != sway ] || echo "leak:libwayland-client.so"
} >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0"

# The session first, then the buses, the switch and the settings folder, as on a desktop.
if [ "$session" = sway ]; then
  . "$here/../wayland/sway.sh"
  start_sway "$work" 1 "output HEADLESS-1 resolution 800x600" || skip "sway did not start"
  unset DISPLAY
else
  . "$here/../xvfb.sh"
  start_xvfb "$work" -screen 0 800x600x24 || skip "Xvfb did not start"
  unset WAYLAND_DISPLAY
fi
dbus-daemon --session --nofork --print-address=3 3>"$work/bus-address" 2>/dev/null &
bus_pid=$!
for _ in $(seq 50); do [ -s "$work/bus-address" ] && break; sleep 0.1; done
[ -s "$work/bus-address" ] || skip "dbus-daemon did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/a11y.err" &
a11y_pid=$!
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done

mkdir -p "$work/bin" "$work/config" "$artifacts"
cat >"$work/bin/starquill-idle" <<'SWITCH'
#!/bin/sh
echo "$*" >>"$STARQUILL_TEST_SWITCH/calls"
case $1 in
  status) cat "$STARQUILL_TEST_SWITCH/state" 2>/dev/null || echo off ;;
  on)
    if [ -e "$STARQUILL_TEST_SWITCH/fail" ]; then echo "starquill-idle: cannot enable the service" >&2; exit 1; fi
    echo "on $2" >"$STARQUILL_TEST_SWITCH/state" ;;
  off) echo off >"$STARQUILL_TEST_SWITCH/state" ;;
esac
SWITCH
chmod +x "$work/bin/starquill-idle"
export STARQUILL_TEST_SWITCH=$work PATH=$work/bin:$PATH XDG_CONFIG_HOME=$work/config
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANGUAGE= LC_ALL=C.UTF-8 LANG=C.UTF-8
unset QT_QPA_PLATFORM XDG_CURRENT_DESKTOP

box_name="Start Starquill after a time without input"
spin_name="Minutes without input before Starquill starts"

# Opens the dialog, runs the steps of dialog_atspi.py on it, and waits for it to end.
dialog() {
  "$starquill" /c 2>>"$work/dialog.err" & dialog_pid=$!
  /usr/bin/python3 "$here/dialog_atspi.py" "$@" || { tail -5 "$work/dialog.err" >&2; fail "steps: $*"; }
  for _ in $(seq 100); do kill -0 "$dialog_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$dialog_pid" 2>/dev/null && fail "the dialog stayed open after: $*"
  wait "$dialog_pid" || fail "the dialog ended with $? ($(tail -1 "$work/dialog.err"))"
  dialog_pid=
}

calls() { grep -v '^status$' "$work/calls" 2>/dev/null | tr '\n' '|'; }

case $case_name in
  idle_row)
    dialog check "check box" "$box_name" off value "$spin_name" 5 \
      toggle "check box" "$box_name" set "$spin_name" 30 press OK
    [ "$(calls)" = "on 1800|" ] || fail "the switch ran: $(calls)"
    dialog check "check box" "$box_name" on value "$spin_name" 30 toggle "check box" "$box_name" press OK
    [ "$(calls)" = "on 1800|off|" ] || fail "the switch ran: $(calls)"
    # Cancel changes nothing, whatever the row shows.
    dialog check "check box" "$box_name" off toggle "check box" "$box_name" press Cancel
    [ "$(calls)" = "on 1800|off|" ] || fail "Cancel ran the switch: $(calls)"
    ;;
  settings)
    "$starquill" /c 2>>"$work/dialog.err" & dialog_pid=$!
    /usr/bin/python3 "$here/dialog_atspi.py" check "check box" "Show FPS" off || fail "the dialog did not show"
    if [ "$session" = sway ]; then
      swaymsg -t get_tree | grep -q '"name": "Starquill Settings"' || fail "no Wayland window 'Starquill Settings'"
      # Drawn once the output shows more than the empty desktop's one colour.
      for _ in $(seq 50); do
        grim -t ppm -o HEADLESS-1 "$work/shot.ppm" 2>/dev/null &&
          [ "$(/usr/bin/python3 "$here/../wayland/ppm_colors.py" "$work/shot.ppm" | wc -l)" -gt 4 ] && break
        sleep 0.2
      done
      [ "$(/usr/bin/python3 "$here/../wayland/ppm_colors.py" "$work/shot.ppm" | wc -l)" -gt 4 ] ||
        fail "the output shows no dialog"
      grim -o HEADLESS-1 "$artifacts/settings-dialog-$session.png" || fail "grim failed"
    fi
    # The colour picker is a window of its own (on sway a Wayland toplevel).
    /usr/bin/python3 "$here/dialog_atspi.py" press "Change (1)..." within "Select Color" press Cancel within - \
      toggle "check box" "Show FPS" press OK || fail "steps failed"
    for _ in $(seq 100); do kill -0 "$dialog_pid" 2>/dev/null || break; sleep 0.1; done
    wait "$dialog_pid" || fail "the dialog ended with $? ($(tail -1 "$work/dialog.err"))"
    dialog_pid=
    grep -qx 'ShowFPS=1' "$work/config/Miravane/Starquill.ini" || fail "OK did not store ShowFPS=1"
    if [ "$session" = sway ]; then
      # A WAYLAND_DISPLAY whose compositor is gone, and no X display: one line, no abort.
      WAYLAND_DISPLAY=$work/gone "$starquill" /c 2>"$work/gone.err"
      status=$?
      [ "$status" -eq 1 ] && grep -q 'no X display' "$work/gone.err" ||
        fail "with no compositor and no X display: exit $status, $(head -1 "$work/gone.err")"
    fi
    ;;
  error_box)
    # The switch fails: the error box says why, and the other settings are stored.
    touch "$work/fail"
    dialog toggle "check box" "Show FPS" toggle "check box" "$box_name" press OK \
      within Starquill label "Start on idle could not be changed: starquill-idle: cannot enable the service." press OK
    grep -qx 'ShowFPS=1' "$work/config/Miravane/Starquill.ini" || fail "the settings were not stored"
    [ "$(cat "$work/state" 2>/dev/null || echo off)" = off ] || fail "the switch says it is on"
    ;;
  x11_notes)
    xset s 120 || fail "xset failed"
    dialog enabled "check box" "$box_name" yes toggle "check box" "$box_name" \
      label "The desktop blanks the screen after 2 min, before Starquill starts" press Cancel
    xprop -root -f _SCREENSAVER_VERSION 8s -set _SCREENSAVER_VERSION 6.06 || fail "xprop failed"
    dialog label "xscreensaver already starts the screen savers here" enabled "check box" "$box_name" no press OK
    [ -z "$(calls)" ] || fail "the switch ran: $(calls)"
    ;;
  desktop_notes)
    mkdir -p "$work/config/glib-2.0/settings"
    printf '[AC][DimDisplay]\nidleTime=60000\n[AC][DPMSControl]\nidleTime=180\n' >"$work/config/powermanagementprofilesrc"
    XDG_CURRENT_DESKTOP=KDE dialog toggle "check box" "$box_name" \
      label "The desktop blanks the screen after 3 min, before Starquill starts" press Cancel
    printf '[org/gnome/desktop/session]\nidle-delay=uint32 240\n' >"$work/config/glib-2.0/settings/keyfile"
    GSETTINGS_BACKEND=keyfile XDG_CURRENT_DESKTOP=ubuntu:GNOME dialog toggle "check box" "$box_name" \
      label "The desktop blanks the screen after 4 min, before Starquill starts" press Cancel
    /usr/bin/python3 -c 'import dbus, sys, time
dbus.SessionBus().request_name("org.mate.ScreenSaver")
print("owned", flush=True)
time.sleep(120)' >"$work/mate.out" 2>&1 &
    mate_pid=$!
    for _ in $(seq 50); do grep -q owned "$work/mate.out" && break; sleep 0.1; done
    grep -q owned "$work/mate.out" || fail "the stand-in did not take org.mate.ScreenSaver: $(cat "$work/mate.out")"
    dialog label "mate-screensaver already starts the screen savers here" enabled "check box" "$box_name" no press OK
    kill "$mate_pid"
    [ -z "$(calls)" ] || fail "the switch ran: $(calls)"
    ;;
  real_switch)
    # As installed: the switch with the program beside it and its autostart entry in
    # share/; found on PATH, since a build tree has no switch beside the program.
    packaging=$here/../../packaging/linux
    mkdir -p "$work/prefix/bin" "$work/prefix/share/starquill" "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    cp "$packaging/starquill-idle" "$work/prefix/bin/"
    cp "$packaging/starquill-idle.desktop" "$work/prefix/share/starquill/"
    ln -s "$starquill" "$work/prefix/bin/starquill"
    export PATH=$work/prefix/bin:${PATH#"$work/bin:"} HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
    systemctl --user show-environment >/dev/null 2>&1 && skip "a user manager answers: this case is the switch without one"
    dialog check "check box" "$box_name" off toggle "check box" "$box_name" set "$spin_name" 1 press OK
    for _ in $(seq 100); do [ -n "$(watchers)" ] && break; sleep 0.1; done
    pid=$(watchers)
    [ -n "$pid" ] || fail "no watcher runs after OK ($(tail -1 "$work/dialog.err"))"
    tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q -- ' --idle 60 $' ||
      fail "the watcher runs as: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
    dialog check "check box" "$box_name" on value "$spin_name" 1 toggle "check box" "$box_name" press OK
    for _ in $(seq 100); do [ -z "$(watchers)" ] && break; sleep 0.1; done
    [ -z "$(watchers)" ] || fail "the watcher still runs after turning it off"
    dialog check "check box" "$box_name" off press Cancel
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "PASS: $session $case_name"
