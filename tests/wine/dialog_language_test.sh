#!/usr/bin/env bash
# starquill.scr in each language the user's UI language picks (Wine follows
# LC_MESSAGES): the settings dialog's title and every caption as the table has them, no
# caption wider than its control; in English, the error box of an unreadable stored
# value, the warning box of a preview without a window handle, the credits box, the
# saver window's title, and a screenshot of the English form.
source "$(dirname "$0")/harness.sh"
sq_begin

config='HKCU\Software\Miravane\Starquill\Config'
artifacts=${SQ_ARTIFACTS:-$SQ_TEST_DIR}
mkdir -p "$artifacts"
dismiss() { sq_wine "$SQ_PROBES/window_probe.exe" dismiss "$@"; }

# The title, and every caption as the table has it and whole in its control.
check_captions() {
  local title=$1 out
  echo "--- $LC_MESSAGES: the dialog's title and captions"
  out=$(sq_wine "$SQ_PROBES/dialog_text_probe.exe" | tr -d '\r')
  echo "$out"
  sq_expect_eq "$LC_MESSAGES title" "title=$title" "$(echo "$out" | head -n1)"
  sq_expect_eq "$LC_MESSAGES captions" "" "$(echo "$out" | grep -E '^(text|clipped) ')"
  echo "$out" | grep -q '^checked [1-9]' || sq_fail "$LC_MESSAGES: no control was checked"
}
LC_MESSAGES=ja_JP.UTF-8 check_captions 'Starquillの設定'
LC_MESSAGES=en_US.UTF-8 check_captions 'Starquill Settings'

export LC_MESSAGES=en_US.UTF-8
echo "--- English: a preview without a window handle"
sq_start "$SQ_SCR" /p
sq_expect_eq "missing handle box" "text=No window handle was given
icon=warning
buttons=OK" "$(dismiss Error 15)"
wait "$SQ_PID" || sq_fail "the preview without a handle ended with exit code $?"

echo "--- English: the saver window's title"
sq_start "$SQ_SCR" /s
saver=
for _ in $(seq 80); do
  saver=$(xdotool search --onlyvisible --name '^Starquill$' 2>/dev/null | head -n1)
  [ -n "$saver" ] && break
  sleep 0.25
done
[ -n "$saver" ] || sq_fail "no saver window titled Starquill"
xdotool key Escape
wait "$SQ_PID"

echo "--- English: an unreadable stored value, the credits box and a screenshot"
sq_reg add "$config" /v NumStars /t REG_DWORD /d 50 /f >/dev/null
xdotool mousemove 0 0
sq_start "$SQ_SCR" /c
sq_expect_eq "type error box" "text=The stored value 'NumStars' has the wrong data type.
icon=stop
buttons=OK" "$(dismiss Starquill 15)"
dialog=
for _ in $(seq 120); do
  dialog=$(xdotool search --onlyvisible --name '^Starquill Settings$' 2>/dev/null | head -n1)
  [ -n "$dialog" ] && break
  sleep 0.25
done
if [ -z "$dialog" ]; then
  sq_fail "no English dialog shows"
else
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  import -window root "$SQ_TEST_DIR/screen.png"
  convert "$SQ_TEST_DIR/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$artifacts/settings-dialog-wine-en.png"
  # The FPS box, 8,192 73x17 in the client area, which is as high as in Japanese; the
  # frame's few pixels stay well inside the box's margins.
  xdotool mousemove $((X + 30)) $((Y + HEIGHT - 4 - 273 + 200)) keydown shift mousedown 1
  sq_expect_eq "credits" "text=Starquill v1.0"$'\r\n'"Illus.(Mirel):Pemberfox"$'\r\n'"Illus.(Tovi):Tamsle"$'\r\n'"Prog.:Pemberfox
icon=information
buttons=OK" "$(dismiss Information 15)"
  xdotool mouseup 1 keyup shift
  xdotool key Escape
  wait "$SQ_PID" || sq_fail "the English dialog ended with exit code $?"
fi

echo "--- English without a Japanese font: the message font (Tahoma here) no longer falls back to IPA"
sq_reg delete 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /f >/dev/null
sq_reg delete "$config" /v NumStars /f >/dev/null
check_captions 'Starquill Settings'
