#!/usr/bin/env bash
# The registry store of the Windows build, seen from inside the program (registry_probe)
# and from another program (Wine's reg.exe).
source "$(dirname "$0")/harness.sh"
sq_begin

probe=$SQ_PROBES/registry_probe.exe
product='HKCU\Software\Miravane\Starquill'
config="$product\\Config"

defaults='WarpSpeed=3
RotSpeed=5
IsRotSpeed=1
BackColor=8388608
LineColor=16777215
Dissolve=1
NumStars=1000
CameraShake=1
MirelRadius=500
MirelRotSpd=5
IsMirelRot=1
FlyingChars=2
MessageShow=0
MessageText=Glimmerfall
TextSpeed=5
TextSize=24
TextName=ＭＳ ゴシック
TextSet=1
TextStyle=0
ShowFPS=0'

# The loaded value of one setting.
loaded() { sq_wine "$probe" load | grep "^$1=" ; }

echo "--- first run: defaults, an empty product key, no Config section"
sq_expect_eq "defaults on first run" "$defaults" "$(sq_wine "$probe" load)"
sq_reg query "$product" >"$SQ_TEST_DIR/product.txt" || sq_fail "the product key was not created"
grep -q REG_ "$SQ_TEST_DIR/product.txt" && sq_fail "loading wrote values: $(cat "$SQ_TEST_DIR/product.txt")"
sq_reg query "$config" >/dev/null 2>&1 && sq_fail "loading created the Config section"

echo "--- a value of a type other than string"
for typed in 'REG_DWORD 50' 'REG_BINARY 01020304'; do
  sq_reg add "$config" /v NumStars /t ${typed% *} /d ${typed#* } /f >/dev/null
  output=$(sq_wine "$probe" load)
  status=$?
  sq_expect_eq "NumStars as ${typed% *}" "error: 'NumStars' のﾃﾞｰﾀ型が不正です" "$output"
  [ "$status" -eq 2 ] || sq_fail "NumStars as ${typed% *}: exit code $status"
done
sq_reg add "$config" /v NumStars /t REG_BINARY /f >/dev/null
sq_expect_eq "NumStars with empty binary data" "NumStars=1000" "$(loaded NumStars)"

echo "--- strings as other programs store them"
# reg.exe stores a terminating zero; raw bytes stand for any other writer.
sq_reg add "$config" /v NumStars /t REG_SZ /d 77 /f >/dev/null
sq_expect_eq "reg.exe stores a terminator" "type=1 size=6 data=370037000000" "$(sq_wine "$probe" raw NumStars)"
sq_reg add "$config" /v TextName /t REG_SZ /d 'ＭＳ Ｐゴシック' /f >/dev/null
sq_reg add "$config" /v MessageText /t REG_EXPAND_SZ /d '%SystemRoot% ☆' /f >/dev/null
sq_reg add "$config" /v RotSpeed /t REG_EXPAND_SZ /d '-7' /f >/dev/null
sq_wine "$probe" set-raw MirelRadius 1 3100320000003900 || sq_fail "set-raw MirelRadius"  # "12", zero, "9"
sq_wine "$probe" set-raw TextSize 1 310038 || sq_fail "set-raw TextSize"                  # odd byte count
output=$(sq_wine "$probe" load)
for expected in 'NumStars=77' 'TextName=ＭＳ Ｐゴシック' 'MessageText=%SystemRoot% ☆' 'RotSpeed=-7' \
  'MirelRadius=12' 'TextSize=1'; do
  grep -qxF "$expected" <<<"$output" || sq_fail "expected $expected in: $(tr '\n' ' ' <<<"$output")"
done

echo "--- writes store the text forms"
sq_reg delete "$config" /f >/dev/null
while read -r name kind value; do
  sq_wine "$probe" write "$name" "$kind" "$value" || sq_fail "write $name $kind $value"
done <<'WRITES'
NumStars int -5
BackColor int 8388608
LineColor int 0
Dissolve bool 1
ShowFPS bool 0
MessageText text 流れ星 ☆ Glimmer
WRITES
sq_wine "$probe" write TextName text '' || sq_fail "write an empty TextName"
query=$(sq_reg query "$config" | tr -d '\r')
for line in 'NumStars    REG_SZ    -5' 'BackColor    REG_SZ    8388608' 'LineColor    REG_SZ    0' \
  'Dissolve    REG_SZ    1' 'ShowFPS    REG_SZ    0'; do
  grep -qxF "    $line" <<<"$query" || sq_fail "reg query lacks '$line' in: $query"
done
# The data is the text's UTF-16 units; the system adds the terminating zero as Windows does.
sq_expect_eq "stored -5" "type=1 size=6 data=2d0035000000" "$(sq_wine "$probe" raw NumStars)"
sq_expect_eq "stored empty text" "type=1 size=0 data=" "$(sq_wine "$probe" raw TextName)"
sq_expect_eq "stored Japanese text" "type=1 size=28 data=416d8c301f6620000626200047006c0069006d006d00650072000000" \
  "$(sq_wine "$probe" raw MessageText)"
output=$(sq_wine "$probe" load)
for expected in 'NumStars=-5' 'BackColor=8388608' 'LineColor=0' 'Dissolve=1' 'ShowFPS=0' \
  'MessageText=流れ星 ☆ Glimmer' 'TextName='; do
  grep -qxF "$expected" <<<"$output" || sq_fail "expected $expected after writing, in: $(tr '\n' ' ' <<<"$output")"
done

echo "--- a product key that cannot be opened"
output=$(sq_wine "$probe" unreachable)
status=$?
sq_expect_eq "unreachable key" "closed
$defaults
error: ｷｰ Config の作成に失敗しました" "$output"
[ "$status" -eq 2 ] || sq_fail "unreachable key: exit code $status"
