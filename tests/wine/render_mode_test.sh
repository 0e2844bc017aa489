#!/usr/bin/env bash
# starquill.scr --render under Wine: a BMP of the asked size with the stored settings,
# the text layers drawn by GDI where they belong, and exit code 2 with a message for a
# bad size or a file that cannot be written.
source "$(dirname "$0")/harness.sh"
sq_begin

probe=$SQ_PROBES/display_probe.exe
config='HKCU\Software\Miravane\Starquill\Config'
out=$SQ_TEST_DIR/frame.bmp
outWine="Z:${out//\//\\}"

echo "--- the default scene"
sq_wine "$SQ_SCR" --render "$outWine" --size 320x200 --tick 5000 --seed 9 --frames 3 || sq_fail "exit code $?"
counts=$(sq_wine "$probe" bmp "$outWine")
sq_expect_eq "size and background" "size=320x200
000080" "$(head -n2 <<<"$counts" | cut -d' ' -f1)"
[ "$(wc -l <<<"$counts")" -ge 3 ] || sq_fail "no stars drawn: $counts"

echo "--- the stored background, nothing else"
sq_reg add "$config" /v BackColor /t REG_SZ /d 65280 /f >/dev/null  # green
sq_reg add "$config" /v NumStars /t REG_SZ /d -1 /f >/dev/null
sq_reg add "$config" /v FlyingChars /t REG_SZ /d -1 /f >/dev/null
sq_wine "$SQ_SCR" --render "$outWine" --size 33x17 || sq_fail "exit code $?"
sq_expect_eq "stored background" "size=33x17
00FF00 561" "$(sq_wine "$probe" bmp "$outWine")"

echo "--- the readout at the top left and the ticker coming in from the right"
# One second of frames: the ticker (5 x 50 pixels a second) has come 250 pixels in.
sq_reg add "$config" /v ShowFPS /t REG_SZ /d 1 /f >/dev/null
sq_reg add "$config" /v MessageShow /t REG_SZ /d 1 /f >/dev/null
sq_reg add "$config" /v MessageText /t REG_SZ /d 'Starquill 星の海' /f >/dev/null
sq_reg add "$config" /v TextSize /t REG_SZ /d 12 /f >/dev/null
sq_wine "$SQ_SCR" --render "$outWine" --size 640x300 --tick 999 --frames 101 --step 10 || sq_fail "exit code $?"
textPixels() { sq_wine "$probe" bmp "$outWine" "$@" | sed -n '3,$p' | awk '{n += $2} END {print n + 0}'; }
[ "$(textPixels 0 0 60 20)" -gt 20 ] || sq_fail "no readout at the top left"
[ "$(textPixels 0 40 360 300)" -eq 0 ] || sq_fail "text where the ticker has not been"
[ "$(textPixels 390 30 640 300)" -gt 20 ] || sq_fail "no ticker in the last 250 pixels"

echo "--- errors: exit code 2 and a message (bad arguments: then the usage line)"
usage='usage: starquill --render FILE --size WxH [--tick T] [--seed S] [--frames N] [--step MS]'
while IFS='|' read -r args message withUsage; do
  # shellcheck disable=SC2086 # the arguments split on purpose
  output=$(sq_wine "$SQ_SCR" --render $args 2>&1)
  status=$?
  output=${output//$'\r'/}
  [ "$status" -eq 2 ] || sq_fail "'$args': exit code $status"
  expected="starquill: $message"
  [ "$withUsage" = usage ] && expected+=$'\n'$usage
  sq_expect_eq "message of '$args'" "$expected" "$output"
done <<'CASES'
x.bmp --size 0x10|bad size '0x10': expected WxH, each side 1 to 16384|usage
x.bmp --size big|bad size 'big': expected WxH, each side 1 to 16384|usage
x.bmp|--size WxH is required|usage
Z:\no\such\folder\x.bmp --size 8x8|cannot write Z:\no\such\folder\x.bmp|
CASES

echo "--- a full file system: exit code 2, the message, and no file left behind"
full=$SQ_TEST_DIR/full
mkdir -p "$full"
if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null; then
  echo "skipped: mounting a small file system needs root (and leave to mount)"
else
  fullWine="Z:${full//\//\\}\\f.bmp"
  output=$(sq_wine "$SQ_SCR" --render "$fullWine" --size 640x480 2>&1)
  status=$?
  [ "$status" -eq 2 ] || sq_fail "full file system: exit code $status"
  sq_expect_eq "full file system message" "starquill: cannot write $fullWine" "$output"
  sq_expect_eq "files left on the full file system" "" "$(ls -A "$full")"
  umount "$full"
fi
