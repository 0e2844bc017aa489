#!/usr/bin/env bash
# The Wayland saver on headless sway (tests/wayland/sway.sh) with two outputs,
# HEADLESS-1 1024x768 at (0, 0) and HEADLESS-2 800x600 at (1024, 0): the scene on the
# first, the background colour on the second and on outputs added later, above a
# full-screen window; outputs coming and going (on a sway nested in it); a key, a
# pointer move and a left click each end it with 0 (a right or middle click does
# not), from a keyboard and a pointer that exist before the saver, as on a desktop,
# and from a keyboard plugged in while it runs, or on a second seat; so does SIGTERM; no frames while the compositor hides it; swayidle starts it; the
# full-screen toplevels (STARQUILL_WAYLAND_TOPLEVEL=1, the path of compositors without
# the layer shell) do the same; a lost compositor ends it with 1 and one line. At scale
# 2 beside scale 1 (other outputs for those cases) its buffers have each output's own
# pixels, also when a scale changes while it runs and on an output added at scale 2.
#   wayland_saver_test.sh CASE STARQUILL VIRTUAL_POINTER
# Exit code 77 (skipped) when sway or the tools are missing or sway does not start.
set -u
case_name=$1 starquill=$2 pointer=$3
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIP: $*" >&2; exit 77; }
for tool in sway swaymsg grim wtype swayidle python3; do
  command -v "$tool" >/dev/null || skip "no $tool (scripts/install-deps.sh installs it)"
done
[ "$(id -u)" -ne 0 ] || command -v setpriv >/dev/null || skip "no setpriv to run sway as nobody"

work=$(mktemp -d)
saver_pid= beneath_pid= idle_pid= keyboard_pid= pointer_pid=
cleanup() {
  local pids
  exec 7>&- 8>&-
  pids=$(echo $saver_pid $beneath_pid $idle_pid $keyboard_pid $pointer_pid)
  for pid in $pids $(cat "$work/idle-pids" 2>/dev/null); do kill "$pid" 2>/dev/null; done
  # Only these: a bare wait would wait for sway too.
  [ -z "$pids" ] || wait $pids 2>/dev/null
  stop_sway
  rm -rf "$work"
}
trap cleanup EXIT
# What the saver said, without the protocol log of WAYLAND_DEBUG=1 (lines "[time] ...").
fail() {
  echo "FAIL ($case_name): $*" >&2
  [ -s "$work/saver.err" ] && grep -v '^\[ *[0-9.]*\] ' "$work/saver.err" | sed 's/^/  saver: /' >&2
  exit 1
}

source "$here/sway.sh"
outputs=("output HEADLESS-1 resolution 1024x768 position 0,0" "output HEADLESS-2 resolution 800x600 position 1024,0")
case $case_name in
  native_pixels_at_scale_2)
    # 800x600 layout units of 2x2 pixels beside 640x480 of one pixel each.
    outputs=("output HEADLESS-1 resolution 1600x1200 scale 2 position 0,0"
             "output HEADLESS-2 resolution 640x480 position 800,0") ;;
  scale_changed_while_running)
    # HEADLESS-1 goes to scale 2 while the saver runs; an output added later comes at
    # scale 2 from the start.
    outputs=("output HEADLESS-1 resolution 1600x1200 position 0,0"
             "output HEADLESS-2 resolution 640x480 position 1600,0"
             "output HEADLESS-3 resolution 800x600 scale 2 position 2240,0") ;;
esac
start_sway "$work" 2 "${outputs[@]}" || skip "headless sway did not start"

# The background 0x00336699 as a GDI colour (0x00BBGGRR): 996633 on screen. Stars and
# characters, no text.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Miravane"
printf '[Config]\nBackColor=%d\nMessageShow=0\nShowFPS=0\n' $((0x336699)) >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
background=996633
export LSAN_OPTIONS="suppressions=$here/../qt/lsan.supp:print_suppressions=0"
unset DISPLAY
source "$here/../qt/saver_process.sh"

# The devices' pipes (fd 7 and 8) stay the test's own: a child holding one would keep
# the device from seeing the end of its input.
start_saver() { "$starquill" /s "$@" 2>>"$work/saver.err" 7>&- 8>&- & saver_pid=$!; }

# A pointer that exists before the saver, on seat $1 (the first by default); each
# pointer_does line (move DX DY, click [BUTTON]) acts at once.
start_pointer() {
  mkfifo "$work/pointer.in"
  "$pointer" "$@" <"$work/pointer.in" >"$work/pointer.out" 2>>"$work/devices.err" 7>&- & pointer_pid=$!
  exec 8>"$work/pointer.in"
  for _ in $(seq 50); do
    grep -q '^ready$' "$work/pointer.out" && return 0
    sleep 0.1
  done
  fail "the virtual pointer did not appear: $(cat "$work/devices.err")"
}
pointer_does() { echo "$1" >&8 || fail "the virtual pointer is gone"; }
# The colours of an output, the most frequent first ("RRGGBB COUNT").
colors() { grim -o "$1" -t ppm "$work/shot.ppm" 2>/dev/null && "$here/ppm_colors.py" "$work/shot.ppm"; }
# Waits until the test $2 holds for the colours of output $1 (up to 10 s).
wait_colors() {
  local out
  for _ in $(seq 50); do
    out=$(colors "$1") && "$2" "$out" && return 0
    sleep 0.2
  done
  fail "$3: $(echo "$out" | head -3 | tr '\n' ' ')"
}
only_background() { [ "$(echo "$1" | wc -l)" = 1 ] && [ "${1%% *}" = "$background" ]; }
scene() { [ "${1%% *}" = "$background" ] && [ "$(echo "$1" | wc -l)" -gt 1 ]; }
# The buffers the saver made since byte $1 of its protocol log (WAYLAND_DEBUG=1 on
# stderr), one "WxH" a line, and the buffer scales it set.
buffers_since() { tail -c "+$(($1 + 1))" "$work/saver.err" | sed -n 's/.*create_buffer(new id wl_buffer@[0-9]*, 0, \([0-9]*\), \([0-9]*\),.*/\1x\2/p' | sort -u; }
buffer_scales_since() { tail -c "+$(($1 + 1))" "$work/saver.err" | sed -n 's/.*set_buffer_scale(\([0-9]*\)).*/\1/p' | sort -u; }
# Waits until output $1's picture (native pixels) has more than $2 pixels of lines one
# pixel wide: the saver's own star streaks, not the compositor's doubling of a smaller picture.
wait_thin_lines() {
  local out
  for _ in $(seq 10); do
    grim -o "$1" -t ppm "$work/shot.ppm" 2>/dev/null && out=$("$here/ppm_thin_pixels.py" "$work/shot.ppm" $(($2 + 1))) &&
      [ "${out##* }" -gt "$2" ] && return 0
    sleep 0.4
  done
  fail "no lines one pixel wide on $1 (width height thin pixels: $out)"
}
# The saver is up: its cover on the second output and the scene on the first.
wait_shown() {
  wait_colors HEADLESS-2 only_background "HEADLESS-2 is not all background"
  wait_colors HEADLESS-1 scene "no scene on HEADLESS-1"
}

case $case_name in
  scene_and_cover_over_a_window)
    # A full-screen window beneath (another program's, red) must not show through.
    "$here/red_window.py" --fullscreen 2>"$work/beneath.err" & beneath_pid=$!
    red_first() { [ "${1%% *}" = ff0000 ]; }
    wait_colors HEADLESS-1 red_first "the window beneath did not show"
    start_saver
    wait_shown
    for output in HEADLESS-1 HEADLESS-2; do
      ! colors "$output" | grep -q '^ff0000 ' || fail "the window beneath shows on $output"
    done
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM"
    wait_colors HEADLESS-1 red_first "the window beneath did not show again" ;;
  key_ends_it)
    start_keyboard "$work"; start_saver; wait_shown
    expect_running "no input"
    press_key; expect_exit_0 "a key" ;;
  key_from_a_keyboard_plugged_in)
    # A keyboard that comes while the saver runs (wtype's, made after it).
    start_saver; wait_shown
    wtype -s 1500 x; expect_exit_0 "a key" ;;
  pointer_move_ends_it)
    start_pointer; start_saver; wait_shown
    # A move by nothing is no move.
    pointer_does "move 0 0"
    expect_running "a move by nothing"
    pointer_does "move 40 30"; expect_exit_0 "a pointer move" ;;
  click_ends_it)
    # The core's click rule (saver/InputRules.h), as on X11: the left button's alone.
    start_pointer; start_saver; wait_shown
    pointer_does "click 273"; pointer_does "click 274"
    expect_running "a right and a middle click"
    pointer_does "click 272"; expect_exit_0 "a left click" ;;
  second_seat)
    # A click on a second seat, whose pointer existed before the saver, ends it too.
    swaymsg -q seat seat1 fallback false || fail "swaymsg could not make a second seat"
    start_pointer seat1; start_saver; wait_shown
    expect_running "no input"
    pointer_does "click 272"; expect_exit_0 "a left click on the second seat" ;;
  sigterm_ends_it)
    # Once main has begun, which /proc shows: it catches the signal first (SigCgt bit 15).
    start_saver
    for _ in $(seq 100); do
      mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$saver_pid/status" 2>/dev/null)
      [ -n "$mask" ] && (( (16#$mask >> 14) & 1 )) && break
      sleep 0.01
    done
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM at the start"
    start_saver; wait_shown; kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM while shown" ;;
  outputs_added_and_removed)
    # On a sway nested in the first, whose outputs WL-1 and WL-2 are windows there
    # (tests/wayland/sway.sh): closing such a window removes its output, which headless
    # outputs cannot do. The scene runs on WL-1, WL-2 has a cover.
    start_nested_sway "$work" 2 || fail "the nested sway did not start"
    close_output() { SWAYSOCK=$outer_swaysock swaymsg -q "[title=\"wlroots - $1\"] kill" || fail "could not close $1"; }
    start_keyboard "$work"; start_saver
    wait_colors WL-2 only_background "WL-2 is not all background"
    wait_colors WL-1 scene "no scene on WL-1"
    swaymsg -q create_output || fail "swaymsg create_output failed"
    wait_colors WL-3 only_background "the output added is not covered"
    expect_running "an output added"
    close_output WL-2
    expect_running "a cover's output removed"
    wait_colors WL-1 scene "no scene on WL-1 after WL-2 went"
    # The scene's own output goes: it starts again on the output left.
    close_output WL-1
    expect_running "the scene's output removed"
    wait_colors WL-3 scene "no scene on WL-3 after WL-1 went"
    press_key; expect_exit_0 "a key" ;;
  hidden_surfaces_draw_nothing)
    # A surface the compositor does not show gets no frame callbacks, and the saver then
    # draws nothing. Headless sway 1.7 cannot turn its outputs off (the dpms command's
    # commit fails), but it hides a toplevel on a workspace it does not show: the
    # scene's toplevel goes to workspace 9 for 3 s, then comes back for 2 s. The focus
    # goes to the saver's cover in the same step: a saver none of whose toplevels is
    # activated any more would end.
    now() { date +%s.%N; }
    started=$(now)
    STARQUILL_WAYLAND_TOPLEVEL=1 STARQUILL_REPORT_FRAMES=1 start_saver; wait_shown
    swaymsg -q focus output HEADLESS-1 && swaymsg -q 'workspace 9; focus output HEADLESS-2' ||
      fail "swaymsg could not switch workspaces"
    hidden=$(now)
    expect_running "hidden" 3
    swaymsg -q workspace 1 || fail "swaymsg could not switch back"
    shown=$(now)
    expect_running "shown again" 2
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM"
    report=$(sed -n 's/^starquill: \([0-9]*\) frames in \([0-9.]*\) s$/\1 \2/p' "$work/saver.err" | tail -n1)
    [ -n "$report" ] || fail "no frame report"
    # At 60 frames a second: drawing on while hidden would add some 180 frames.
    awk -v r="$report" -v a="$started" -v h="$hidden" -v s="$shown" 'BEGIN {
      split(r, f, " ");
      if (f[1] > (h - a + 2) * 65) { print f[1] " frames: drawn while hidden"; exit 1 }
      if (f[2] < s - a) { print "the last frame came " f[2] " s after the first: none once shown again"; exit 1 }
    }' >&2 || fail "frames while hidden or none after" ;;
  swayidle_starts_it)
    # swayidle runs its command through sh; the wrapper notes the saver's id and exit code.
    start_keyboard "$work"
    swayidle -w timeout 1 "sh -c '\"\$0\" /s 2>>\"\$1\" & echo \$! >>\"\$2\"; wait \$!; echo \$? >>\"\$3\"' \
      '$starquill' '$work/saver.err' '$work/idle-pids' '$work/idle-rc'" >"$work/swayidle.log" 2>&1 7>&- &
    idle_pid=$!
    wait_shown
    press_key
    for _ in $(seq 50); do [ -s "$work/idle-rc" ] && break; sleep 0.1; done
    kill "$idle_pid"; wait "$idle_pid" 2>/dev/null; idle_pid=
    [ "$(head -n1 "$work/idle-rc" 2>/dev/null)" = 0 ] ||
      fail "the saver swayidle started did not end with 0 on a key: $(cat "$work/idle-rc" 2>/dev/null)" ;;
  toplevels_without_layer_shell)
    start_keyboard "$work"; start_pointer
    STARQUILL_WAYLAND_TOPLEVEL=1 start_saver; wait_shown
    n=$(swaymsg -t get_tree | grep -c '"app_id": "starquill"')
    [ "$n" = 2 ] || fail "$n toplevels of app id starquill, expected 2"
    pointer_does "move 40 30"; expect_exit_0 "a pointer move"
    STARQUILL_WAYLAND_TOPLEVEL=1 start_saver; wait_shown
    press_key; expect_exit_0 "a key" ;;
  native_pixels_at_scale_2)
    start_keyboard "$work"; start_pointer
    WAYLAND_DEBUG=1 start_saver; wait_shown
    wait_thin_lines HEADLESS-1 200
    made=$(buffers_since 0 | tr '\n' ' ')
    [ "$made" = "1600x1200 640x480 " ] || fail "buffers made: $made; expected 1600x1200 and 640x480"
    [ "$(buffer_scales_since 0 | tr '\n' ' ')" = "2 " ] || fail "buffer scales set: $(buffer_scales_since 0)"
    pointer_does "move 0 0"
    expect_running "a move by nothing"
    press_key; expect_exit_0 "a key" ;;
  scale_changed_while_running)
    start_pointer
    WAYLAND_DEBUG=1 start_saver; wait_shown
    before=$(stat -c %s "$work/saver.err")
    swaymsg -q output HEADLESS-1 scale 2 || fail "swaymsg could not change the scale"
    wait_thin_lines HEADLESS-1 200
    wait_colors HEADLESS-2 only_background "HEADLESS-2 is not all background after the change"
    made=$(buffers_since "$before" | tr '\n' ' ')
    [ "$made" = "1600x1200 " ] || fail "buffers made after the change: $made; expected 1600x1200"
    [ "$(buffer_scales_since "$before")" = 2 ] || fail "buffer scales set after the change: $(buffer_scales_since "$before")"
    expect_running "the scale changed under a still pointer"
    before=$(stat -c %s "$work/saver.err")
    swaymsg -q create_output || fail "swaymsg create_output failed"
    wait_colors HEADLESS-3 only_background "the output added is not covered"
    made=$(buffers_since "$before" | tr '\n' ' ')
    [ "$made" = "800x600 " ] || fail "buffers made for the output added at scale 2: $made; expected 800x600"
    # Half a layout unit is one pixel at scale 2: a move (leftwards, since the pointer
    # may have been left on HEADLESS-1's new right edge).
    pointer_does "move -0.5 0"; expect_exit_0 "a pointer move by one pixel" ;;
  lost_compositor)
    start_saver; wait_shown
    stop_sway
    rc=running
    for _ in $(seq 50); do
      if ! saver_alive; then wait "$saver_pid"; rc=$?; saver_pid=; break; fi
      sleep 0.1
    done
    [ "$rc" = 1 ] || fail "expected exit code 1, got $rc"
    lines=$(grep -c . "$work/saver.err")
    [ "$lines" = 1 ] && grep -q '^starquill: .*Wayland compositor' "$work/saver.err" ||
      fail "expected one line about the compositor" ;;
  *)
    fail "unknown case" ;;
esac
echo "PASS ($case_name)"
