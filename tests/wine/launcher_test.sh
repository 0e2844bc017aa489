#!/usr/bin/env bash
# starquill.scr's command line under Wine: the preview's missing-handle box, the
# arguments that start nothing, the password change, and the program's resources.
source "$(dirname "$0")/harness.sh"
sq_begin

windowProbe=$SQ_PROBES/window_probe.exe

echo "--- a preview without a usable window handle shows the warning box"
for args in '/p' '/p abc' '-P 0'; do
  # shellcheck disable=SC2086 # the arguments split on purpose
  sq_start "$SQ_SCR" $args
  box=$(sq_wine "$windowProbe" dismiss 'エラー' 15)
  wait "$SQ_PID"
  status=$?
  sq_expect_eq "box of '$args'" "text=ウィンドウハンドルが指定されていません
icon=warning
buttons=OK" "$box"
  [ "$status" -eq 0 ] || sq_fail "'$args' ended with exit code $status"
done

echo "--- arguments that start nothing end at once"
for args in '/x' 'x' '/p:1234'; do
  # A box or a window would keep the program running into the timeout.
  SQ_TIMEOUT=15 sq_wine "$SQ_SCR" $args
  status=$?
  [ "$status" -eq 0 ] || sq_fail "'$args' ended with exit code $status"
done

echo "--- the password change"
# Wine's own MPR.DLL, and none at all.
for overrides in "$WINEDLLOVERRIDES" "$WINEDLLOVERRIDES;mpr="; do
  WINEDLLOVERRIDES=$overrides SQ_TIMEOUT=15 sq_wine "$SQ_SCR" /a 1234
  status=$?
  [ "$status" -eq 0 ] || sq_fail "/a with WINEDLLOVERRIDES=$overrides: exit code $status"
done
# Stand-ins beside the program log how they were used.
fake=$SQ_TEST_DIR/fake
while IFS='|' read -r variant args expected; do
  rm -rf "$fake"
  mkdir -p "$fake"
  cp "$SQ_SCR" "$SQ_PROBES/mpr-$variant/mpr.dll" "$fake/"
  WINEDLLOVERRIDES="$WINEDLLOVERRIDES;mpr=n" SQ_TIMEOUT=15 sq_wine "$fake/starquill.scr" $args
  status=$?
  [ "$status" -eq 0 ] || sq_fail "'$args' with mpr-$variant: exit code $status"
  sq_expect_eq "'$args' with mpr-$variant" "$(tr , '\n' <<<"$expected")" "$(cat "$fake/mpr.log" 2>/dev/null)"
done <<'CASES'
with|/a 1234|attach,PwdChangePasswordA SCRSAVE 1234 0 0,detach freed
with|-A|attach,PwdChangePasswordA SCRSAVE 0 0 0,detach freed
without|/a 1234|attach,detach freed
CASES

echo "--- resources"
# The version resource carries the project's version (SQ_VERSION, from CMake).
sq_expect_eq "resources" "CompanyName=Miravane
ProductName=Starquill
FileVersion=${SQ_VERSION:?}.0
ProductVersion=$SQ_VERSION
OriginalFilename=starquill.scr
fixed=$SQ_VERSION.0 $SQ_VERSION.0
name=Starquill
icon=16x16 32x32 48x48 256x256
manifest=PerMonitorV2,PerMonitor" "$(sq_wine "$SQ_PROBES/resource_probe.exe" "$SQ_SCR")"
