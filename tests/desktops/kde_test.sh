#!/usr/bin/env bash
# The Wayland saver on KDE Plasma's compositor, KWin, headless (--virtual) with two
# outputs of 1024x768, started once for all the cases: the scene on the first output and
# the background colour on the second, above a full-screen window; a key, a pointer
# move and a left click each end it with 0, all from one fake-input device that was
# there before the saver (a right click and a move by nothing do not). The idle
# watcher, through ext-idle-notify-v1: the saver after the delay on both outputs, a key
# ends it and it comes again; a window holding an idle inhibitor keeps it off until
# the window goes; SIGTERM ends the watcher and its saver with 0. Then KWin again, with
# one output at 150%: the saver's buffer has the output's own pixels.
#   kde_test.sh STARQUILL FAKE_INPUT IDLE_INHIBITOR
# Exit code 77 (skipped) when KWin is missing or does not start.
set -u
starquill=$1 fake_input=$2 idle_inhibitor=$3
desktop=kde
work=$(mktemp -d)
source "$(cd "$(dirname "$0")" && pwd)/desktop.sh"

kwin_pid=
cleanup() {
  stop_input
  for pid in $kwin_pid; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  stop_desktop_buses
  rm -rf "$work"
}
trap cleanup EXIT

command -v kwin_wayland >/dev/null || skip "no kwin_wayland (scripts/install-deps.sh installs kwin-wayland)"
[ -x "$fake_input" ] || skip "no fake-input client: plasma-wayland-protocols was missing when the build was configured"
"$debian_python" -c 'import dbus' 2>/dev/null || skip "no python3-dbus"

# KWin's binary carries a file capability that a sandbox without it in its bounding
# set cannot exec; a copy has none, and KWin needs none of it here.
cp "$(command -v kwin_wayland)" "$work/kwin_wayland" || skip "cannot copy kwin_wayland"
start_session_bus || skip "no D-Bus session bus (dbus-daemon)"
mkdir -m 700 "$work/client-runtime"
# start_kwin OPTION...: KWin with these options besides the usual, on a runtime folder of
# its own (a KWin before it must be gone); sets kwin_pid and outputs, KWin's outputs by
# name in the order of their position (the saver's scene goes on the first). Returns 1
# with KWin's last words when it does not answer within 60 s.
kwin_runs=0
start_kwin() {
  kwin_runs=$((kwin_runs + 1))
  local runtime=$work/kwin-runtime-$kwin_runs
  mkdir -m 700 "$runtime"
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$work/kwin-config-$kwin_runs" \
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    "$work/kwin_wayland" --virtual --no-lockscreen --socket kwin-test "$@" >"$work/kwin.log" 2>&1 &
  kwin_pid=$!
  kwin_ready() {
    [ -S "$runtime/kwin-test" ] && dbus-send --session --reply-timeout=5000 --print-reply --dest=org.kde.KWin \
      /org/kde/KWin/ScreenShot2 org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
  }
  local started=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$started" ] && ! kwin_ready; do
    kill -0 "$kwin_pid" 2>/dev/null || break
    sleep 0.2
  done
  if ! kwin_ready; then
    tail -5 "$work/kwin.log" >&2
    return 1
  fi
  export WAYLAND_DISPLAY=$runtime/kwin-test XDG_RUNTIME_DIR=$work/client-runtime
  outputs=($(dbus-send --session --reply-timeout=5000 --print-reply --dest=org.kde.KWin /KWin org.kde.KWin.supportInformation 2>/dev/null |
    sed -n 's/^Name: \(Virtual-[0-9]*\)$/\1/p'))
}
stop_kwin() {
  kill "$kwin_pid" 2>/dev/null
  wait "$kwin_pid" 2>/dev/null
  kwin_pid=
}
start_kwin --width 1024 --height 768 --output-count 2 || skip "KWin did not start (or did not answer on D-Bus within 60 s)"
unset DISPLAY
[ ${#outputs[@]} = 2 ] || { echo "FAIL ($desktop): KWin reports ${#outputs[@]} virtual outputs, not 2" >&2; exit 1; }

# The input device: made now, before any saver.
start_input "$fake_input" || exit 1

saver_settings
start_saver() { "$starquill" /s "$@" 2>>"$work/saver.err" & saver_pid=$!; }
shot_colors() { "$here/kwin_screenshot.py" "$1" "$work/shot.ppm" 2>"$work/shot.err" && colors "$work/shot.ppm"; }
wait_shown() {
  wait_colors "${outputs[1]}" only_background "${outputs[1]} is not all background"
  wait_colors "${outputs[0]}" scene "no scene on ${outputs[0]}"
}

case_both_outputs_covered() {
  # A full-screen window beneath (another program's, red) must not show through, and
  # shows again once the saver has ended.
  "$here/../wayland/red_window.py" --fullscreen 2>"$work/beneath.err" &
  case_pids=$!
  red_first() { [ "${1%% *}" = ff0000 ]; }
  wait_colors "${outputs[0]}" red_first "the window beneath did not show"
  start_saver
  wait_shown
  for output in "${outputs[@]}"; do
    ! shot_colors "$output" | grep -q '^ff0000 ' || fail "the window beneath shows on $output"
  done
  kill -TERM "$saver_pid"
  expect_exit_0 "SIGTERM"
  wait_colors "${outputs[0]}" red_first "the window beneath did not show again"
}
case_key_ends_it() {
  start_saver; wait_shown
  expect_running "no input"
  send key 30
  expect_exit_0 "a key"
}
case_pointer_move_ends_it() {
  start_saver; wait_shown
  send move 0 0
  expect_running "a move by nothing"
  send move 40 30
  expect_exit_0 "a pointer move"
}
case_click_ends_it() {
  start_saver; wait_shown
  send click 273
  send click 274
  expect_running "a right and a middle click"
  send click 272
  expect_exit_0 "a left click"
}

case_idle_watcher_shows_it_again() {
  start_watcher
  saver_comes 20 || fail "no saver 20 s after a start with a delay of 3 s"
  grep -q 'ext_idle_notifier_v1' "$work/saver.err" || fail "ext-idle-notify-v1 is not the idle source"
  wait_shown
  key_ends_watcher_saver 30
  wait_shown
  stop_watcher
}
case_idle_inhibitor_holds_it_off() {
  mkfifo "$work/inhibitor.in"
  "$idle_inhibitor" <"$work/inhibitor.in" >"$work/inhibitor.out" 2>>"$work/saver.err" & case_pids=$!
  exec 9>"$work/inhibitor.in"
  for _ in $(seq 50); do grep -q '^ready$' "$work/inhibitor.out" && break; sleep 0.1; done
  grep -q '^ready$' "$work/inhibitor.out" || fail "the idle inhibitor's window did not come"
  start_watcher
  ! saver_comes 8 || fail "a saver came while an idle inhibitor was held"
  # The player closes: its inhibitor goes, and the delay counts from then.
  exec 9>&-
  saver_comes 20 || fail "no saver after the idle inhibitor went"
  stop_watcher
}

case_native_pixels_at_150_percent() {
  # KWin's --width and --height are in layout units: its mode is 1.5 times as large.
  # The saver's protocol log (WAYLAND_DEBUG=1) shows the buffers it made.
  WAYLAND_DEBUG=1 "$starquill" /s 2>>"$work/protocol.log" & saver_pid=$!
  wait_colors "${outputs[0]}" scene "no scene on ${outputs[0]}"
  "$here/kwin_screenshot.py" "${outputs[0]}" "$work/shot.ppm" 2>"$work/shot.err" || fail "no screenshot: $(cat "$work/shot.err")"
  local native
  native=$("$here/../wayland/ppm_thin_pixels.py" "$work/shot.ppm" 201)
  [ "$native" = "1920 1080 201" ] || fail "the screenshot at native pixels is not 1920x1080 with lines one pixel wide: $native"
  grep -q 'create_buffer(new id wl_buffer@[0-9]*, 0, 1920, 1080,' "$work/protocol.log" || fail "no 1920x1080 buffer made"
  [ "$(sed -n 's/.*wp_viewport@[0-9]*\.set_destination(\(.*\))$/\1/p' "$work/protocol.log" | tail -n1)" = "1280, 720" ] ||
    fail "the viewport does not fit the buffer to the 1280x720 surface"
  send key 30
  expect_exit_0 "a key"
}

for name in both_outputs_covered key_ends_it pointer_move_ends_it click_ends_it idle_watcher_shows_it_again \
            idle_inhibitor_holds_it_off; do
  run_case "$name"
done

# A fractional scale: KWin again, with one output of 1280x720 layout units at 150%, and
# the input device made again before the saver.
stop_input
stop_kwin
rm -f "$work/input"
if start_kwin --width 1280 --height 720 --scale 1.5 && start_input "$fake_input"; then
  run_case native_pixels_at_150_percent
else
  echo "FAIL ($desktop): KWin at 150% or its input device did not start" >&2
  failures=$((failures + 1))
fi
finish
