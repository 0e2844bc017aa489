#!/usr/bin/env bash
# The preview under Wine: a child window filling a host window of another process,
# which ends with exit code 0 when the host window goes away (destroyed, or its process
# killed) and tells the system nothing; a handle that names no window; and the
# preview's pixels, read in-process by a probe that hosts it (Wine shows no child
# window of another process on screen).
source "$(dirname "$0")/harness.sh"
sq_begin

probe=$SQ_PROBES/display_probe.exe
config='HKCU\Software\Miravane\Starquill\Config'
hostFile=$SQ_TEST_DIR/host.txt
hostWinePath="Z:${hostFile//\//\\}"

# Starts a host window of W x H in another process and the preview in it.
start_preview() {
  rm -f "$hostFile"
  sq_wine "$probe" host "$@" >"$SQ_TEST_DIR/host.out" &
  hostPid=$!
  local tries
  for tries in $(seq 100); do [ -s "$hostFile" ] && break; sleep 0.2; done
  SQ_TIMEOUT=60 sq_start "$SQ_SCR" /p "$(cat "$hostFile")"
  sleep 2
  kill -0 "$SQ_PID" 2>/dev/null || sq_fail "the preview did not keep running"
}

expect_exit_0() {
  wait "$SQ_PID"
  local status=$?
  [ "$status" -eq 0 ] || sq_fail "$1: exit code $status (124: it did not end)"
}

echo "--- a child filling the host's client area, ending with the host window"
start_preview 160 120 "$hostWinePath"
sq_expect_eq "flag during the preview" "running=0" "$(sq_wine "$probe" flag)"
rm -f "$hostFile"  # the host lists its children and destroys its window
wait "$hostPid"
sq_expect_eq "children of the host" "child=StarquillSaverWindow 160x120" "$(cat "$SQ_TEST_DIR/host.out")"
expect_exit_0 "host window destroyed"

echo "--- ending when the host's process is killed"
start_preview 100 80 "$hostWinePath" abandon
rm -f "$hostFile"
wait "$hostPid"
expect_exit_0 "host process killed"

echo "--- a handle that names no window ends at once"
SQ_TIMEOUT=15 sq_wine "$SQ_SCR" /p 12345
status=$?
[ "$status" -eq 0 ] || sq_fail "/p 12345: exit code $status (124: it did not end)"

echo "--- the preview's pixels, in-process"
output=$(sq_wine "$SQ_PROBES/preview_probe.exe" 200 150 1500)
# The default scene: mostly background, with stars in other colours.
[ "$(sed -n 4p <<<"$output" | cut -d' ' -f1)" = 000080 ] || sq_fail "preview background: $output"
[ -n "$(sed -n 5p <<<"$output")" ] || sq_fail "nothing drawn in the preview: $output"
sq_reg add "$config" /v NumStars /t REG_SZ /d -1 /f >/dev/null
sq_reg add "$config" /v FlyingChars /t REG_SZ /d -1 /f >/dev/null
sq_expect_eq "preview of the background alone" "child=200x150
running=0
size=200x150
000080 30000
returned" "$(sq_wine "$SQ_PROBES/preview_probe.exe" 200 150 1500)"
