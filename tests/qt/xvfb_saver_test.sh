#!/usr/bin/env bash
# Display tests of the Linux saver: one case per run, in an Xvfb of its own (no window
# manager), driven with xdotool and checked with x11_probe.
#   xvfb_saver_test.sh CASE STARQUILL X11_PROBE
set -u
case_name=$1 starquill=$2 probe=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid= saver_pid= probe_pid=

cleanup() {
  for pid in $saver_pid $probe_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($case_name): $*" >&2; [ -s "$work/saver.err" ] && sed 's/^/  saver: /' "$work/saver.err" >&2; exit 1; }

# Settings without stars, characters or text: every pixel shows the background.
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Miravane" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf '[Config]\nNumStars=-1\nFlyingChars=-1\nMessageShow=0\nShowFPS=0\n' >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
# Libraries below Qt (D-Bus, fontconfig) keep some memory to the end on purpose.
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"

# Xvfb's display refreshes 60 times a second unless told otherwise.
display_rate=60
[ "$case_name" = frame_rate_follows_display_at_30 ] && display_rate=30
source "$here/../xvfb.sh"
start_xvfb "$work" -screen 0 640x480x24 -br -fakescreenfps "$display_rate" || fail "Xvfb did not start"

start_saver() { "$starquill" "$@" 2>"$work/saver.err" & saver_pid=$!; }

source "$here/saver_process.sh"

# Waits until the region X Y W H is all dark blue (the default background, 0x800000 as
# a GDI colour); fails after 10 s.
wait_blue() {
  local out
  for _ in $(seq 100); do
    out=$("$probe" grab "$@")
    [ "$(echo "$out" | wc -l)" = 1 ] && [ "${out%% *}" = 000080 ] && return 0
    sleep 0.1
  done
  fail "region $* is not all dark blue: $(echo "$out" | head -3 | tr '\n' ' ')"
}

# A host window for the embedded modes; its id lands in $host_id.
start_host() {
  coproc HOST { "$probe" host "$1" "$2"; }
  probe_pid=$HOST_PID
  read -r host_id <&"${HOST[0]}" || fail "x11_probe host gave no window"
}
destroy_host() { echo destroy >&"${HOST[1]}"; read -r _ <&"${HOST[0]}"; }

# The frame report's "N S" (frames, seconds from the first frame to the last), once
# the saver has ended.
frame_report() { sed -n 's/^starquill: \([0-9]*\) frames in \([0-9.]*\) s$/\1 \2/p' "$work/saver.err" | tail -n1; }
now() { date +%s.%N; }

# A hand-edited message of a megabyte in the settings, on an empty scene: English
# ("Starquill " over and over), or Japanese ("星の流れ " 200000 times).
write_long_message() {
  { printf '[Config]\nNumStars=-1\nFlyingChars=-1\nMessageShow=1\nMessageText='
    case $1 in
      english) awk 'BEGIN { t = "Starquill "; while (length(t) < 1048576) t = t t; printf "%s", substr(t, 1, 1048576) }' ;;
      japanese) awk 'BEGIN { for (i = 0; i < 200000; ++i) printf "星の流れ " }' ;;
    esac
    printf '\n'; } >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
}

# Nobody sees the saver for 4 s, by `hide`, until `show`; it runs another 2 s, and ends
# on SIGTERM. The empty scene draws at the display's 60 frames a second (100 at most), so
# frames drawn while hidden would add some 240 frames; and frames must come again once
# it is seen.
# The saver's mode is the rest of the arguments. The monitor's DPMS state has no case:
# neither Xvfb nor Xorg's dummy driver (tests/two_monitors.sh) offers DPMS.
hidden_draws_nothing() {
  local hide=$1 show=$2; shift 2
  STARQUILL_REPORT_FRAMES=1 start_saver "$@"
  wait_blue 0 0 100 100
  local first hidden shown ended report
  first=$(now)
  sleep 1
  $hide; hidden=$(now)
  expect_running "hidden" 4
  $show; shown=$(now)
  expect_running "seen again" 2
  ended=$(now)
  kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM"
  report=$(frame_report)
  [ -n "$report" ] || fail "no frame report"
  awk -v r="$report" -v a="$first" -v h="$hidden" -v s="$shown" -v e="$ended" 'BEGIN {
    split(r, f, " "); seen = (h - a) + (e - s) + 1
    if (f[1] > 100 * seen + 50) { print f[1] " frames in " seen " s seen: drawn while hidden"; exit 1 }
    if (f[2] < s - a) { print "the last frame came " f[2] " s after the first: none once seen again"; exit 1 }
  }' >&2 || fail "frames while hidden, or none after"
}

# A window of another client over the saver's, and away again (x11_probe's host: a
# window at (0, 0) above every other).
cover() { start_host 640 480; }
uncover() { destroy_host; kill "$probe_pid" 2>/dev/null; wait "$probe_pid" 2>/dev/null; probe_pid=; }

case $case_name in
  frame_rate_follows_display|frame_rate_follows_display_at_30)
    # No more frames than the display shows: at most its rate (and a few for the first
    # frames, drawn while the rate is measured), far below the 100 a second the 10 ms
    # interval allows.
    STARQUILL_REPORT_FRAMES=1 start_saver /s
    wait_blue 0 0 640 480
    expect_running "drawing" 3
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM"
    report=$(frame_report)
    [ -n "$report" ] || fail "no frame report"
    awk -v r="$report" -v hz="$display_rate" 'BEGIN {
      split(r, f, " "); rate = f[2] > 0 ? (f[1] - 1) / f[2] : 0
      if (rate > hz + 5) { printf "%.1f frames a second on a display of %d Hz\n", rate, hz; exit 1 }
      if (rate < 5) { printf "only %.1f frames a second\n", rate; exit 1 }
    }' >&2 || fail "the frame rate does not follow the display" ;;
  fullscreen_color)
    start_saver /s
    wait_blue 0 0 640 480
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM" ;;
  key_closes)
    start_saver /s; wait_blue 0 0 640 480
    xdotool key a; expect_exit_0 "key" ;;
  system_key_closes)
    start_saver /s; wait_blue 0 0 640 480
    xdotool key F10; expect_exit_0 "F10" ;;
  left_click_closes)
    start_saver /s; wait_blue 0 0 640 480
    xdotool click 1; expect_exit_0 "left click" ;;
  mouse_move_closes)
    start_saver /s; wait_blue 0 0 640 480
    xdotool mousemove 200 150; expect_exit_0 "mouse move" ;;
  resting_pointer_and_right_click_keep_it)
    # The pointer rests where the window appears: the move it reports there is no move.
    xdotool mousemove 321 123
    start_saver /s; wait_blue 0 0 640 480
    expect_running "resting pointer"
    xdotool click 3; expect_running "right click"
    xdotool click 2; expect_running "middle click"
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM" ;;
  preview_ends_with_host)
    start_host 320 240
    start_saver /p "$((host_id))"
    wait_blue 0 0 320 240
    # Only the host's area: the rest of the screen stays black.
    out=$("$probe" grab 320 0 320 480); [ "$out" = "000000 153600" ] || fail "drawn outside the host: $out"
    xdotool mousemove 100 100 key a click 1; expect_running "input to the preview"
    destroy_host; expect_exit_0 "host destroyed" ;;
  preview_sigterm)
    start_host 200 150
    start_saver /p "$((host_id))"
    wait_blue 0 0 200 150
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM" ;;
  preview_without_window)
    start_saver /p 123456789; expect_exit_0 "no such window" 3 ;;
  xscreensaver_window_id)
    start_host 300 200
    start_saver --window-id "$host_id"
    wait_blue 0 0 300 200
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM" ;;
  xscreensaver_root)
    start_host 240 160
    export XSCREENSAVER_WINDOW=$host_id
    start_saver -root
    wait_blue 0 0 240 160
    destroy_host; expect_exit_0 "window destroyed" ;;
  xscreensaver_options_then_window_id)
    # Its settings window appends --window-id after the options; an option beats the
    # stored red background.
    printf '[Config]\nNumStars=-1\nFlyingChars=-1\nBackColor=255\n' >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
    start_host 300 200
    start_saver --root --background navy --no-fps --window-id "$host_id"
    wait_blue 0 0 300 200
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM" ;;
  other_application_pauses_it)
    # With stars the picture changes every frame: two grabs apart tell whether it runs.
    printf '[Config]\nFlyingChars=-1\n' >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
    start_host 20 20
    start_saver /s
    sleep 1.5
    changes() { local a b; a=$("$probe" grab); sleep 0.3; b=$("$probe" grab); [ "$a" != "$b" ]; }
    changes || fail "the stars do not move"
    # Another application's window takes the focus: no close, and the frames stop.
    xdotool windowfocus --sync "$host_id"
    sleep 0.3
    expect_running "focus to another application" 0.5
    ! changes || fail "frames go on while another application has the focus"
    # Back to the saver: the frames go on.
    xdotool windowfocus --sync "$(xdotool search --name '^Starquill$' | head -1)"
    sleep 0.3
    changes || fail "frames do not resume with the focus"
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM" ;;
  fullscreen_skips_taskbar)
    start_saver /s; wait_blue 0 0 640 480
    state=$(xprop -id "$(xdotool search --name '^Starquill$' | head -1)" _NET_WM_STATE)
    for atom in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER _NET_WM_STATE_FULLSCREEN; do
      [[ $state == *"$atom"* ]] || fail "no $atom in: $state"
    done
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM" ;;
  window_titles | window_titles_english)
    # Each box and the form as the window manager reads its title, with nothing
    # appended, in the language of the locale.
    titles=('エラー' 'Starquillの設定' '情報' 'Starquill') locale=ja_JP.UTF-8
    [ "$case_name" = window_titles_english ] &&
      titles=('Error' 'Starquill Settings' 'Information' 'Starquill') locale=en_US.UTF-8
    unset LANGUAGE LC_ALL LC_MESSAGES
    export LANG=$locale
    expect_title() {
      local id=
      for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$id" ] && break
        sleep 0.1
      done
      [ -n "$id" ] || fail "no window titled $1"
      local name; name=$(xprop -id "$id" _NET_WM_NAME)
      [ "$name" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ] || fail "title of '$1': $name"
      window=$id
    }
    press() { xdotool windowfocus --sync "$1" key "$2"; }
    start_saver /p 0
    expect_title "${titles[0]}"; press "$window" Return; expect_exit_0 "the warning box"
    start_saver /c
    expect_title "${titles[1]}"; form=$window
    eval "$(xdotool getwindowgeometry --shell "$form")"
    xdotool mousemove $((X + 28)) $((Y + 200)) keydown shift click 1 keyup shift
    expect_title "${titles[2]}"; press "$window" Return
    # A file where the settings folder belongs: OK shows the store's error box.
    rm -rf "$XDG_CONFIG_HOME/Miravane"; touch "$XDG_CONFIG_HOME/Miravane"
    sleep 0.3; press "$form" Return
    expect_title "${titles[3]}"; press "$window" Return
    sleep 0.3; press "$form" Escape; expect_exit_0 "Esc on the form" ;;
  long_message_key_closes)
    # A hand-edited message of a megabyte, scrolling across the screen: the frames stay
    # short, so a key still ends the saver. A frame that had to lay out the whole
    # message took seconds; the bound of a second catches that on a busy machine too.
    # How fast it ends is measured by bench/key_to_exit.sh.
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
    for language in english japanese; do
      write_long_message "$language"
      start_saver /s
      wait_blue 0 0 100 100
      sleep 3  # the message has come 750 pixels in from the right
      saver_alive || fail "the saver ended ($language)"
      start=$(date +%s%N)
      xdotool key a
      while saver_alive && [ $(($(date +%s%N) - start)) -lt 5000000000 ]; do sleep 0.01; done
      ms=$((($(date +%s%N) - start) / 1000000))
      echo "a key ended the saver in $ms ms with a megabyte message ($language)"
      [ "$ms" -le 1000 ] || fail "a key took $ms ms to end the saver with a megabyte message ($language)"
      expect_exit_0 "a key ($language)"
    done ;;
  long_japanese_message_sigterm)
    # A megabyte of Japanese text goes through font fallback, run by run: measured or
    # shaped whole before the first frame, it kept the saver from its first frame and
    # from SIGTERM for seconds (minutes with the sanitizers). The first frame must
    # come, and SIGTERM a second after the start (or at once, on a slow machine whose
    # first frame comes later) must end the saver.
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
    write_long_message japanese
    started=$(now)
    start_saver /s
    wait_blue 0 0 100 100
    sleep "$(awk -v s="$started" -v n="$(now)" 'BEGIN { d = 1 - (n - s); print (d > 0 ? d : 0) }')"
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM a second after the start" 4 ;;
  sigterm_at_any_time)
    # Every mode ends with 0 on SIGTERM once main has begun: before Qt starts, while the
    # settings are read, in the dialog, in the render mode. Main's first step is to
    # catch the signal, which /proc shows (SigCgt bit 15); before that no program can.
    catches_term() {
      local mask
      mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$saver_pid/status" 2>/dev/null) || return 1
      [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
    }
    start_host 160 120
    for delay in 0 0.002 0.01 0.03 0.06 0.1 0.3; do
      for mode in "/s" "-root" "/c" "--window-id $host_id" "--render $work/f.png --size 4000x4000"; do
        # shellcheck disable=SC2086 # the arguments split on purpose
        XSCREENSAVER_WINDOW=$host_id start_saver $mode
        for _ in $(seq 500); do catches_term && break; sleep 0.01; done
        catches_term || fail "'$mode' does not catch SIGTERM"
        sleep "$delay"
        kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM $delay s after '$mode'" 10
      done
    done ;;
  fifo_settings)
    # A FIFO in the settings file's place would block the open for ever: every mode
    # runs on the defaults instead and still ends on SIGTERM.
    rm "$XDG_CONFIG_HOME/Miravane/Starquill.ini"
    mkfifo "$XDG_CONFIG_HOME/Miravane/Starquill.ini"
    "$starquill" --render "$work/f.png" --size 64x48 2>"$work/saver.err" || fail "render: exit code $?"
    [ -s "$work/f.png" ] || fail "render wrote no picture"
    start_host 160 120
    for mode in "/s" "-root" "--window-id $host_id"; do
      # shellcheck disable=SC2086 # the arguments split on purpose
      XSCREENSAVER_WINDOW=$host_id start_saver $mode
      expect_running "'$mode' with a FIFO" 1
      kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM to '$mode'"
    done ;;
  covered_fullscreen_draws_nothing)
    hidden_draws_nothing cover uncover /s ;;
  covered_root_draws_nothing)
    # -root without XSCREENSAVER_WINDOW: the saver's window in the root window.
    hidden_draws_nothing cover uncover -root ;;
  unmapped_window_id_draws_nothing)
    # xscreensaver's window unmapped, and mapped again.
    start_host 300 200
    unmap_host() { xdotool windowunmap --sync "$host_id"; }
    map_host() { xdotool windowmap --sync "$host_id"; }
    hidden_draws_nothing unmap_host map_host --window-id "$host_id" ;;
  stale_wayland_display)
    # WAYLAND_DISPLAY names no compositor (left behind by an earlier session): the saver
    # comes on the X display, without a word; --wayland keeps failing with its line.
    WAYLAND_DISPLAY=gone-$$ start_saver /s
    wait_blue 0 0 640 480
    kill -TERM "$saver_pid"; expect_exit_0 "SIGTERM"
    [ ! -s "$work/saver.err" ] || fail "the fall back to X11 said: $(cat "$work/saver.err")"
    WAYLAND_DISPLAY=gone-$$ "$starquill" /s --wayland 2>"$work/wayland.err" >/dev/null
    rc=$?
    [ "$rc" = 1 ] && grep -q "cannot connect to the Wayland compositor 'gone-$$'" "$work/wayland.err" ||
      fail "--wayland without a compositor: exit code $rc, $(cat "$work/wayland.err")" ;;
  *)
    fail "unknown case" ;;
esac
echo "PASS ($case_name)"
