#!/usr/bin/env bash
# The full-screen saver under Wine: it covers the whole screen with the background,
# sets the system's screen-saver flag while it runs, and ends with exit code 0 on a
# key, a left click or a mouse move, but not on a right or middle click, on the move
# message of a resting pointer, or when another application becomes active (the
# frames pause meanwhile). No frames are drawn while the console display is off. A
# settings store error shows the error box and runs nothing.
source "$(dirname "$0")/harness.sh"
sq_begin

probe=$SQ_PROBES/display_probe.exe
config='HKCU\Software\Miravane\Starquill\Config'
screenPixels=$((1024 * 768))
# A scene of background only (no stars, no characters), so every pixel is known.
sq_reg add "$config" /v NumStars /t REG_SZ /d -1 /f >/dev/null
sq_reg add "$config" /v FlyingChars /t REG_SZ /d -1 /f >/dev/null

# Starts the saver with the pointer resting at (300, 200) and waits until the whole
# screen shows the default dark blue: the first frames are on screen.
start_saver() {
  xdotool mousemove 300 200
  STARQUILL_REPORT_FRAMES=1 SQ_TIMEOUT=90 sq_start "$SQ_SCR" /s 2>"$SQ_TEST_DIR/saver.err"
  local tries
  for tries in $(seq 60); do
    [ "$(sq_wine "$probe" screen | sed -n 2p)" = "000080 $screenPixels" ] && return 0
    kill -0 "$SQ_PID" 2>/dev/null || break
    sleep 0.25
  done
  sq_fail "$1: the screen did not turn dark blue everywhere: $(sq_wine "$probe" screen | tr '\n' ' ')"
  return 1
}

echo "--- the whole screen, the flag, clicks that do not end it, a key that does"
if start_saver "key"; then
  sq_expect_eq "flag while running" "running=1" "$(sq_wine "$probe" flag)"
  expect_running "the resting pointer's move message"
  xdotool click 3
  expect_running "a right click"
  xdotool click 2
  expect_running "a middle click"
  xdotool key a
  expect_exit_0 "a key"
  sq_expect_eq "flag after the end" "running=0" "$(sq_wine "$probe" flag)"
fi

echo "--- a system key (F10) ends it"
start_saver "F10" && { xdotool key F10; expect_exit_0 "F10"; }

echo "--- a left click ends it"
start_saver "left click" && { xdotool click 1; expect_exit_0 "a left click"; }

echo "--- a mouse move ends it"
start_saver "mouse move" && { xdotool mousemove 301 200; expect_exit_0 "a mouse move"; }

echo "--- another application becoming active does not end it, and pauses the frames"
if start_saver "other application"; then
  hostFile=$SQ_TEST_DIR/other.txt
  sq_wine "$probe" host 200 100 "Z:${hostFile//\//\\}" >/dev/null &
  other=$!
  for tries in $(seq 100); do [ -s "$hostFile" ] && break; sleep 0.2; done
  [ -s "$hostFile" ] || sq_fail "the other application's window did not appear"
  shown=$(date +%s.%N)
  expect_running "another application's window"
  sleep 3
  rm -f "$hostFile"
  wait "$other"
  gone=$(date +%s.%N)
  xdotool mousemove 500 400
  expect_exit_0 "a mouse move after the other application"
  # At most 100 frames a second while active; none for the time the other window had
  # the focus (less half a second for its window to go).
  read -r frames seconds < <(sed -n 's/^starquill: \([0-9]*\) frames in \([0-9.]*\) s$/\1 \2/p' "$SQ_TEST_DIR/saver.err")
  awk -v f="${frames:-0}" -v s="${seconds:-0}" -v a="$shown" -v b="$gone" \
    'BEGIN { exit !(f > 0 && f <= 100 * (s - (b - a) + 0.5) + 5) }' ||
    sq_fail "frames while another application was active: $frames frames in $seconds s, $shown to $gone"
fi
sq_expect_eq "flag at the end" "running=0" "$(sq_wine "$probe" flag)"

echo "--- no frames while the console display is off; on again, or dimmed, draws again"
# Off for 4 s, then on (1) or dimmed (2) for 2 s: drawing on while off would add some
# 400 frames, and frames must come again after it.
for resume in 1 2; do
  start_saver "display off, then $resume" || continue
  first=$(date +%s.%N)
  sleep 1
  sq_expect_eq "the display's off state told" "sent=1" "$(sq_wine "$probe" displaystate 0)"
  off=$(date +%s.%N)
  sleep 4
  kill -0 "$SQ_PID" 2>/dev/null || sq_fail "the display off ended the saver"
  sq_expect_eq "the display's state $resume told" "sent=1" "$(sq_wine "$probe" displaystate "$resume")"
  on=$(date +%s.%N)
  sleep 2
  seen_end=$(date +%s.%N)
  xdotool mousemove 500 400
  expect_exit_0 "a mouse move after the display's state $resume"
  read -r frames seconds < <(sed -n 's/^starquill: \([0-9]*\) frames in \([0-9.]*\) s$/\1 \2/p' "$SQ_TEST_DIR/saver.err")
  awk -v f="${frames:-0}" -v s="${seconds:-0}" -v a="$first" -v h="$off" -v o="$on" -v e="$seen_end" \
    'BEGIN { exit !(f > 0 && f <= 100 * ((h - a) + (e - o) + 1) + 50 && s >= o - a) }' ||
    sq_fail "display off, then $resume: $frames frames in $seconds s; seen $first to $off and $on to $seen_end"
done

echo "--- a message of a megabyte: the ticker draws it, and a key still ends the saver"
# It goes in through a registry file: no command line holds it.
{ printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Miravane\\Starquill\\Config]\r\n'
  printf '"MessageShow"="1"\r\n"MessageText="'
  awk 'BEGIN { t = "Starquill "; while (length(t) < 1048576) t = t t; printf "%s", substr(t, 1, 1048576) }'
  printf '"\r\n'; } >"$SQ_TEST_DIR/message.reg"
sq_wine regedit /s "$SQ_TEST_DIR/message.reg"
xdotool mousemove 300 200
SQ_TIMEOUT=90 sq_start "$SQ_SCR" /s
sleep 4  # the message has come a thousand pixels in from the right
colours=$(sq_wine "$probe" screen | sed -n '2,$p' | wc -l)
[ "$colours" -ge 2 ] || sq_fail "no message on the screen"
kill -0 "$SQ_PID" 2>/dev/null || sq_fail "the saver with a long message ended by itself"
start=$(date +%s%N)
xdotool key a
while kill -0 "$SQ_PID" 2>/dev/null && [ $(($(date +%s%N) - start)) -lt 5000000000 ]; do sleep 0.01; done
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
echo "ended ${elapsed_ms} ms after the key"
# A frame that laid out the whole message took seconds: a second catches it on a busy
# machine too. How fast it ends is measured by bench/key_to_exit.sh.
[ "$elapsed_ms" -le 1000 ] || sq_fail "a key took ${elapsed_ms} ms to end the saver"
expect_exit_0 "a key with a long message"
sq_reg delete "$config" /v MessageShow /f >/dev/null
sq_reg delete "$config" /v MessageText /f >/dev/null

echo "--- a store error: the error box, no saver, exit code 0"
sq_reg add "$config" /v NumStars /t REG_DWORD /d 50 /f >/dev/null
for mode in /s "/p $(sq_wine "$probe" desktop)"; do
  # shellcheck disable=SC2086 # the arguments split on purpose
  sq_start "$SQ_SCR" $mode
  box=$(sq_wine "$SQ_PROBES/window_probe.exe" dismiss Starquill 20)
  expect_exit_0 "store error in $mode"
  sq_expect_eq "error box in $mode" "text='NumStars' のﾃﾞｰﾀ型が不正です.
icon=stop
buttons=OK" "$box"
done
sq_expect_eq "flag after the store error" "running=0" "$(sq_wine "$probe" flag)"
