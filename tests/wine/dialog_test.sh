#!/usr/bin/env bash
# The settings dialog of starquill.scr under Wine, driven with xdotool and read back
# from the registry with reg.exe: the switches that open it, what OK and Esc store,
# stored values out of range, values of the wrong type, the star count typed and
# confirmed with Enter, the credits box, and a screenshot of the form.
source "$(dirname "$0")/harness.sh"
sq_begin

product='HKCU\Software\Miravane\Starquill'
config="$product\\Config"
title='Starquillの設定'
artifacts=${SQ_ARTIFACTS:-$SQ_TEST_DIR}
mkdir -p "$artifacts"
dismiss() { sq_wine "$SQ_PROBES/window_probe.exe" dismiss "$@"; }

# Waits until the form shows; sets DIALOG and the client area's screen origin CX, CY.
wait_dialog() {
  DIALOG=
  for _ in $(seq 120); do
    DIALOG=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1)
    [ -n "$DIALOG" ] && break
    sleep 0.25
  done
  [ -n "$DIALOG" ] || { sq_fail "no dialog shows"; return 1; }
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$DIALOG")"
  local border=$(((WIDTH - 457) / 2))
  CX=$((X + border))
  CY=$((Y + HEIGHT - 273 - border))
}

# Starts the program with the given arguments and waits for the form.
open_dialog() {
  # shellcheck disable=SC2086 # the arguments split on purpose
  sq_start "$SQ_SCR" $1
  wait_dialog || { sq_fail "'$1' showed no dialog"; return 1; }
}

# Presses a key on the form and checks that the program ends with exit code 0.
close_with() {
  xdotool key "$1"
  wait "$SQ_PID"
  local status=$?
  [ "$status" -eq 0 ] || sq_fail "closing with $1: exit code $status"
}

# The Config section's values as NAME=TEXT lines, sorted, from reg.exe's export (the
# console would lose the Japanese); values of other types show as NAME=(type:data).
stored() {
  (cd "$SQ_TEST_DIR" && rm -f config.reg && sq_reg export "$config" config.reg /y >/dev/null 2>&1) || return
  iconv -f UTF-16 -t UTF-8 "$SQ_TEST_DIR/config.reg" | tr -d '\r' |
    sed -n -e 's/^"\([A-Za-z]*\)"="\(.*\)"$/\1=\2/p' -e 's/^"\([A-Za-z]*\)"=\([a-z(]\)/\1=(\2/p' | sort
}
stored_value() { stored | grep "^$1=" ; }

# Whether reg.exe finds the key. Under load a reg.exe run itself can fail to start, so
# an answer of "no" is asked twice more; a key that is missing stays missing.
key_exists() {
  local _
  for _ in 1 2 3; do
    sq_reg query "$1" >"$SQ_TEST_DIR/reg-query.txt" 2>&1 && return 0
    sleep 1
  done
  sed 's/^/  reg: /' "$SQ_TEST_DIR/reg-query.txt" >&2
  return 1
}

defaults='BackColor=8388608
CameraShake=1
Dissolve=1
FlyingChars=2
IsMirelRot=1
IsRotSpeed=1
LineColor=16777215
MessageShow=0
MessageText=Glimmerfall
MirelRadius=500
MirelRotSpd=5
NumStars=1000
RotSpeed=5
ShowFPS=0
TextName=ＭＳ ゴシック
TextSet=1
TextSize=24
TextSpeed=5
TextStyle=0
WarpSpeed=3'

echo "--- the switches that open the dialog; Esc stores nothing"
for args in '/c' '/c:1234' '-C' '/' ''; do
  open_dialog "$args" || continue
  close_with Escape
  key_exists "$product" || sq_fail "'$args': the product key was not created"
  sq_reg query "$config" >/dev/null 2>&1 && sq_fail "'$args': Esc stored $(stored)"
done

echo "--- Enter stores the twenty defaults as strings; a screenshot of the form"
if open_dialog /c; then
  import -window root "$SQ_TEST_DIR/screen.png"
  convert "$SQ_TEST_DIR/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$artifacts/settings-dialog-wine.png"
  pixel() { convert "$SQ_TEST_DIR/screen.png" -format "%[hex:p{$((CX + $1)),$((CY + $2))}]" info:; }
  sq_expect_eq "background swatch" 000080 "$(pixel 76 165)"
  sq_expect_eq "star swatch" FFFFFF "$(pixel 76 141)"
  close_with Return
  sq_expect_eq "defaults stored" "$defaults" "$(stored)"
fi

echo "--- stored values out of range are shown in range and stored so"
for value in WarpSpeed=50 RotSpeed=-30 MirelRadius=5000 NumStars=50 FlyingChars=-5 TextStyle=31 TextSet=300; do
  sq_reg add "$config" /v "${value%=*}" /t REG_SZ /d "${value#*=}" /f >/dev/null
done
if open_dialog /c; then
  close_with Return
  sq_expect_eq "brought into range" "FlyingChars=-1
MirelRadius=3000
NumStars=100
RotSpeed=-20
TextSet=44
TextStyle=15
WarpSpeed=10" "$(stored | grep -E '^(WarpSpeed|RotSpeed|MirelRadius|NumStars|FlyingChars|TextStyle|TextSet)=')"
fi

echo "--- a star count typed out of range and confirmed with Enter"
if open_dialog /c; then
  xdotool mousemove $((CX + 170)) $((CY + 122)) click 1
  xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace type 5000
  close_with Return
  sq_expect_eq "typed 5000" "NumStars=2000" "$(stored_value NumStars)"
fi
# The arrow steps from the typed number, into range.
for typed in 50:Up:100 5000:Down:2000; do
  IFS=: read -r number key expected <<<"$typed"
  open_dialog /c || continue
  xdotool mousemove $((CX + 170)) $((CY + 122)) click 1
  xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace type "$number"
  xdotool key "$key"
  close_with Return
  sq_expect_eq "typed $number, then $key" "NumStars=$expected" "$(stored_value NumStars)"
done

echo "--- Shift and a press on the FPS box, any button, shows the credits"
if open_dialog /c; then
  fps_x=$((CX + 20)) fps_y=$((CY + 200))
  xdotool mousemove "$fps_x" "$fps_y" click 1
  dismiss '情報' 1 >/dev/null && sq_fail "a click without Shift showed the credits"
  for button in 1 3; do
    xdotool mousemove "$fps_x" "$fps_y" keydown shift mousedown "$button"
    sq_expect_eq "credits, button $button" "text=Starquill v1.0"$'\r\n'"Illus.(Mirel):Pemberfox"$'\r\n'"Illus.(Tovi):Tamsle"$'\r\n'"Prog.:Pemberfox
icon=information
buttons=OK" "$(dismiss '情報' 15)"
    xdotool mouseup "$button" keyup shift
  done
  close_with Return
  # Ticked by the plain click only.
  sq_expect_eq "FPS box" "ShowFPS=1" "$(stored_value ShowFPS)"
fi

echo "--- values of a numeric type: one error box, and OK keeps every readable setting"
sq_reg delete "$config" /f >/dev/null
own='CameraShake=0
MessageText=Falling stars
ShowFPS=1
TextName=IPAGothic
TextSize=9
TextSpeed=33
WarpSpeed=7'
while IFS='=' read -r name text; do
  sq_reg add "$config" /v "$name" /t REG_SZ /d "$text" /f >/dev/null
done <<<"$own"
sq_reg add "$config" /v NumStars /t REG_DWORD /d 50 /f >/dev/null
sq_reg add "$config" /v TextSet /t REG_DWORD /d 128 /f >/dev/null
# Away from the FPS box, where the section before left the pointer.
xdotool mousemove 0 0
sq_start "$SQ_SCR" /c
sq_expect_eq "type error box" "text='NumStars' のﾃﾞｰﾀ型が不正です.
icon=stop
buttons=OK" "$(dismiss Starquill 15)"
if wait_dialog; then
  dismiss Starquill 1 >/dev/null && sq_fail "a second error box showed"
  close_with Return
  expected=$( (printf '%s\n' "$defaults" | grep -v -E "^($(cut -d= -f1 <<<"$own" | paste -sd'|'))="; echo "$own") | sort)
  sq_expect_eq "stored after the error" "$expected" "$(stored)"
fi
