#!/usr/bin/env bash
# The full-screen saver under Wine on two monitors (run inside tests/two_monitors.sh:
# the primary 1024x768 at (0, 0), a second one 800x600 at (1024, 0)): the scene on the
# primary, the background colour on the second; a key, a left click or a move there
# ends it with exit code 0, a right click or the cover window's activation does not; a
# monitor added while it runs is covered; no window of ours and no screen-saver flag
# left at the end.
#   two_monitor_test.sh X11_PROBE   (x11_probe of the Linux build reads the X screen)
x11probe=$1
source "$(dirname "$0")/harness.sh"
SQ_USE_DISPLAY=1 sq_begin

probe=$SQ_PROBES/display_probe.exe
config='HKCU\Software\Miravane\Starquill\Config'
# The background 0x00336699 as a GDI colour (0x00BBGGRR): 996633 on screen. Stars and
# characters, no text.
sq_reg add "$config" /v BackColor /t REG_SZ /d $((0x336699)) /f >/dev/null
sq_reg add "$config" /v MessageShow /t REG_SZ /d 0 /f >/dev/null
background=996633
second="1024 0 800 600"

all_background() {
  local out
  out=$("$x11probe" grab "$@")
  [ "$(echo "$out" | wc -l)" = 1 ] && [ "${out%% *}" = "$background" ]
}
wait_background() {
  local name=$1 tries
  shift
  for tries in $(seq 80); do
    all_background "$@" && return 0
    kill -0 "$SQ_PID" 2>/dev/null || break
    sleep 0.25
  done
  sq_fail "$name: region $* is not all background: $("$x11probe" grab "$@" | head -3 | tr '\n' ' ')"
  return 1
}

# Starts the saver with the pointer resting on the second monitor, and waits until
# that monitor shows the background.
start_saver() {
  xdotool mousemove 1400 300
  SQ_TIMEOUT=90 sq_start "$SQ_SCR" /s
  wait_background "$1" $second
}

# The saver's windows on screen: its own and one per covered monitor.
expect_windows() {
  sq_expect_eq "$1: windows" "$2" "$(xdotool search --onlyvisible --name '^Starquill$' 2>/dev/null | wc -l)"
}

expect_no_window() {
  sleep 0.5
  [ -z "$(xdotool search --name '^Starquill$' 2>/dev/null)" ] || sq_fail "$1: a window of the saver is left"
  ! all_background $second || sq_fail "$1: the second monitor is still covered"
  sq_expect_eq "$1: flag after the end" "running=0" "$(sq_wine "$probe" flag)"
}

echo "--- the scene on the primary, the background on the second; a key ends it"
if start_saver "key"; then
  out=$("$x11probe" grab 0 0 1024 768)
  [ "${out%% *}" = "$background" ] && [ "$(echo "$out" | wc -l)" -gt 1 ] ||
    sq_fail "no scene on the primary monitor: $(echo "$out" | head -3 | tr '\n' ' ')"
  sq_expect_eq "flag while running" "running=1" "$(sq_wine "$probe" flag)"
  expect_running "the resting pointer on the second monitor"
  xdotool click 3
  expect_running "a right click on the second monitor"
  xdotool key a
  expect_exit_0 "a key"
  expect_no_window "after a key"
fi

echo "--- a cover window becoming active is no deactivation"
if start_saver "activation"; then
  sq_wine "$probe" activate 1400 300 || sq_fail "the cover window could not be activated"
  expect_running "the cover window active"
  kill -0 "$SQ_PID" 2>/dev/null && xdotool key a
  expect_exit_0 "a key after the cover window was active"
fi

echo "--- a move on the second monitor ends it"
start_saver "move" && { xdotool mousemove 1500 400; expect_exit_0 "a move"; expect_no_window "after a move"; }

echo "--- a left click on the second monitor ends it"
start_saver "click" && { xdotool click 1; expect_exit_0 "a left click"; expect_no_window "after a click"; }

echo "--- a monitor added while it runs is covered; removed again, it ends nothing"
# The pointer rests on the primary: the server moves it when its monitor goes.
xrandr --output DUMMY1 --off
xdotool mousemove 300 200
SQ_TIMEOUT=90 sq_start "$SQ_SCR" /s
expect_running "one monitor"
xrandr --output DUMMY1 --mode 800x600_d --pos 1024x0
# Wine sees the new monitor but sends no display-change message: send it as Windows does.
sleep 0.5
sq_wine "$probe" displaychange
if wait_background "monitor added" $second; then
  expect_running "the monitor added"
  expect_windows "the monitor added" 2
  xrandr --output DUMMY1 --off
  sleep 0.5
  sq_wine "$probe" displaychange
  expect_running "the monitor removed"
  expect_windows "the monitor removed" 1
fi
kill -0 "$SQ_PID" 2>/dev/null && xdotool key a
expect_exit_0 "a key after the monitor changes"
xrandr --output DUMMY1 --mode 800x600_d --pos 1024x0
expect_no_window "after the monitor changes"
