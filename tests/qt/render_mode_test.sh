#!/usr/bin/env bash
# The Linux render mode's write failures: exit code 2 with "cannot write FILE", and no
# partial picture left behind, on an unwritable path and on a full file system.
#   render_mode_test.sh STARQUILL
set -u
starquill=$1
work=$(mktemp -d)
full=$work/full
failures=0
cleanup() {
  mountpoint -q "$full" && umount "$full"
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0"

# Runs the render mode into $1 (more arguments after it) and expects exit code 2 and
# the message.
expect_cannot_write() {
  local output status
  output=$("$starquill" --render "$@" --size 1600x1200 2>&1)
  status=$?
  [ "$status" -eq 2 ] || fail "$1: exit code $status"
  [ "$output" = "starquill: cannot write $1" ] || fail "$1: message '$output'"
}

"$starquill" --render "$work/ok.png" --size 64x48 || fail "a plain render: exit code $?"
[ -s "$work/ok.png" ] || fail "a plain render wrote nothing"

expect_cannot_write "$work/no/such/folder/f.png"
mkdir "$work/folder"
expect_cannot_write "$work/folder"
[ -d "$work/folder" ] && [ -z "$(ls -A "$work/folder")" ] || fail "the folder in the way was changed"

mkdir "$full"
if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=16k tmpfs "$full" 2>/dev/null; then
  echo "skipped: the full file system case needs root (and leave to mount) for a small tmpfs"
else
  # Thirty frames of 2000 stars at 1600x1200 need far more than 16 KB as PNG; the old
  # picture must survive.
  printf '[Config]\nNumStars=2000\n' >"$work/stars.ini"
  mkdir -p "$XDG_CONFIG_HOME/Miravane" && cp "$work/stars.ini" "$XDG_CONFIG_HOME/Miravane/Starquill.ini"
  echo old >"$full/f.png"
  expect_cannot_write "$full/f.png" --frames 30
  [ "$(cat "$full/f.png")" = old ] || fail "the old picture was replaced by a partial one"
  [ "$(ls -A "$full")" = f.png ] || fail "files left behind: $(ls -A "$full")"
fi

[ "$failures" -eq 0 ] && echo PASS || exit 1
