#!/usr/bin/env bash
# The saver's password services, reached only on systems outside the NT family (Wine
# reports the NT family, so the saver never asks): the flag "ScreenSaveUsePassword"
# read from the registry, the check of a stand-in PASSWORD.CPL, and the rule that
# decides from them, for a platform id given to it, whether the saver may close.
source "$(dirname "$0")/harness.sh"
sq_begin

probe=$SQ_PROBES/display_probe.exe
key='HKCU\Control Panel\Desktop'

echo "--- the flag: a 32-bit integer other than 0, anything else no password"
while IFS='|' read -r type data expected; do
  sq_reg delete "$key" /v ScreenSaveUsePassword /f >/dev/null 2>&1
  [ "$type" = missing ] || sq_reg add "$key" /v ScreenSaveUsePassword /t "$type" /d "$data" /f >/dev/null
  sq_expect_eq "flag from $type $data" "flag=$expected" "$(sq_wine "$probe" password | head -n1)"
done <<'CASES'
missing||0
REG_DWORD|1|1
REG_DWORD|0|0
REG_DWORD|4294967295|1
REG_SZ|1|0
REG_BINARY|01000000|0
CASES

echo "--- the check"
sq_expect_eq "no PASSWORD.CPL" "check=unavailable" "$(sq_wine "$probe" password | tail -n1)"
fake=$SQ_TEST_DIR/fake
while IFS='|' read -r variant answer expected log; do
  rm -rf "$fake"
  mkdir -p "$fake"
  cp "$probe" "$SQ_PROBES/password-$variant/password.cpl" "$fake/"
  output=$(FAKE_PASSWORD_ANSWER=$answer sq_wine "$fake/display_probe.exe" password | tail -n1)
  sq_expect_eq "password-$variant answering $answer" "check=$expected" "$output"
  sq_expect_eq "password-$variant log" "$(tr , '\n' <<<"$log")" "$(cat "$fake/password.log" 2>/dev/null)"
done <<'CASES'
with|1|accepted|verify window,detach freed
with|0|refused|verify window,detach freed
without|0|unavailable|detach freed
CASES

echo "--- the rule: only outside the NT family, with the flag on, can a refused check keep the saver"
while IFS='|' read -r platform flag variant answer expected log; do
  sq_reg delete "$key" /v ScreenSaveUsePassword /f >/dev/null 2>&1
  [ "$flag" = missing ] || sq_reg add "$key" /v ScreenSaveUsePassword /t REG_DWORD /d "$flag" /f >/dev/null
  rm -rf "$fake"
  mkdir -p "$fake"
  cp "$probe" "$fake/"
  [ "$variant" = none ] || cp "$SQ_PROBES/password-$variant/password.cpl" "$fake/"
  name="platform $platform, flag $flag, PASSWORD.CPL $variant answering $answer"
  output=$(FAKE_PASSWORD_ANSWER=$answer sq_wine "$fake/display_probe.exe" close "$platform")
  sq_expect_eq "$name" "close=$expected" "$output"
  sq_expect_eq "$name: log" "$(tr , '\n' <<<"$log")" "$(cat "$fake/password.log" 2>/dev/null)"
done <<'CASES'
2|1|with|0|1|
1|0|with|0|1|
1|missing|with|0|1|
1|1|none|0|1|
1|1|with|1|1|verify window,detach freed
1|1|with|0|0|verify window,detach freed
1|1|without|0|1|detach freed
CASES
