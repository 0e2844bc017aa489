#!/usr/bin/env bash
# The Linux saver on two monitors (run inside tests/two_monitors.sh: the primary
# 1024x768 at (0, 0), a second one 800x600 at (1024, 0)): the scene on the primary, the
# background colour on the second, input there ending the saver as on the primary, a
# monitor added (covered) or removed while it runs, and no window of ours left at the end.
#   two_monitor_test.sh CASE STARQUILL X11_PROBE
set -u
case_name=$1 starquill=$2 probe=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
saver_pid=

cleanup() {
  [ -n "$saver_pid" ] && kill "$saver_pid" 2>/dev/null
  wait 2>/dev/null
  # Leave the second monitor as the fixture made it.
  xrandr --output DUMMY1 --mode 800x600_d --pos 1024x0 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($case_name): $*" >&2; [ -s "$work/saver.err" ] && sed 's/^/  saver: /' "$work/saver.err" >&2; exit 1; }

# The background 0x00336699 as a GDI colour (0x00BBGGRR): 996633 on screen. Stars and
# characters, no text.
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Miravane" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf '[Config]\nBackColor=%d\nMessageShow=0\nShowFPS=0\n' $((0x336699)) >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
background=996633
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"

second="1024 0 800 600"
start_saver() { "$starquill" /s 2>"$work/saver.err" & saver_pid=$!; }
source "$here/saver_process.sh"

# True when the region X Y W H is all background.
all_background() {
  local out
  out=$("$probe" grab "$@")
  [ "$(echo "$out" | wc -l)" = 1 ] && [ "${out%% *}" = "$background" ]
}
wait_background() {
  for _ in $(seq 100); do all_background "$@" && return 0; sleep 0.1; done
  fail "region $* is not all background: $("$probe" grab "$@" | head -3 | tr '\n' ' ')"
}
# The scene on the primary: the background, and stars or characters on it.
expect_scene() {
  local out
  out=$("$probe" grab 0 0 1024 768)
  [ "${out%% *}" = "$background" ] && [ "$(echo "$out" | wc -l)" -gt 1 ] ||
    fail "no scene on the primary monitor: $(echo "$out" | head -3 | tr '\n' ' ')"
}
# The saver's windows on screen: its own and one per covered monitor.
expect_windows() {
  local n
  n=$(xdotool search --onlyvisible --name '^Starquill$' 2>/dev/null | wc -l)
  [ "$n" = "$2" ] || fail "$1: $n windows of the saver on screen, expected $2"
}
# Once the saver has ended: none of its windows, and the second monitor uncovered.
expect_no_window() {
  [ -z "$(xdotool search --name '^Starquill$' 2>/dev/null)" ] || fail "a window of the saver is left"
  ! all_background $second || fail "the second monitor is still covered"
}
start_on_second() {
  # The pointer rests on the second monitor: the move it reports there is no move.
  xdotool mousemove 1400 300
  start_saver
  wait_background $second
  expect_running "the resting pointer on the second monitor"
}

case $case_name in
  scene_and_cover)
    start_saver
    wait_background $second
    sleep 0.5
    expect_scene
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM"; expect_no_window ;;
  key_on_second)
    start_on_second
    xdotool key a; expect_exit_0 "a key"; expect_no_window ;;
  move_on_second)
    start_on_second
    xdotool mousemove 1500 400; expect_exit_0 "a move on the second monitor"; expect_no_window ;;
  clicks_on_second)
    start_on_second
    xdotool click 3; expect_running "a right click"
    xdotool click 1; expect_exit_0 "a left click"; expect_no_window ;;
  focus_to_cover_keeps_it)
    # The focus moving between the saver's own windows is no deactivation.
    start_on_second
    cover=
    for w in $(xdotool search --onlyvisible --name '^Starquill$'); do
      xdotool getwindowgeometry "$w" | grep -q 'Position: 1024,0' && cover=$w
    done
    [ -n "$cover" ] || fail "no cover window at 1024,0"
    xdotool windowfocus --sync "$cover"
    expect_running "the focus on the cover window"
    xdotool key a; expect_exit_0 "a key" ;;
  monitor_added_and_removed)
    # The pointer rests on the primary: the server moves it when its monitor goes.
    xrandr --output DUMMY1 --off
    xdotool mousemove 300 200
    start_saver
    expect_running "one monitor"
    xrandr --output DUMMY1 --mode 800x600_d --pos 1024x0
    wait_background $second
    expect_running "the monitor added"
    expect_windows "the monitor added" 2
    expect_scene
    xrandr --output DUMMY1 --off
    expect_running "the monitor removed"
    expect_windows "the monitor removed" 1
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM"
    xrandr --output DUMMY1 --mode 800x600_d --pos 1024x0
    expect_no_window ;;
  *)
    fail "unknown case" ;;
esac
echo "PASS ($case_name)"
