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

# Runs the render mode into $1 at the size $2 (more arguments after them) and expects
# exit code 2 and the message.
expect_cannot_write() {
  local output status file=$1 size=$2
  shift 2
  output=$("$starquill" --render "$file" --size "$size" "$@" 2>&1)
  status=$?
  [ "$status" -eq 2 ] || fail "$file: exit code $status"
  [ "$output" = "starquill: cannot write $file" ] || fail "$file: message '$output'"
}

"$starquill" --render "$work/ok.png" --size 64x48 || fail "a plain render: exit code $?"
[ -s "$work/ok.png" ] || fail "a plain render wrote nothing"

expect_cannot_write "$work/no/such/folder/f.png" 64x48
mkdir "$work/folder"
expect_cannot_write "$work/folder" 64x48
[ -d "$work/folder" ] && [ -z "$(ls -A "$work/folder")" ] || fail "the folder in the way was changed"

mkdir "$full"
if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=16k tmpfs "$full" 2>/dev/null; then
  echo "skipped: the full file system case needs root (and leave to mount) for a small tmpfs"
else
  # A file system with no room left. A picture of a few kilobytes (one frame at
  # 640x480) fails only when its buffered bytes reach the disk; thirty frames of 2000
  # stars at 1600x1200 fail on the first write. Either way an old picture must survive,
  # and nothing may be left beside it.
  echo old >"$full/f.png"
  dd if=/dev/zero of="$full/fill" bs=1k 2>/dev/null
  expect_cannot_write "$full/f.png" 640x480
  mkdir -p "$XDG_CONFIG_HOME/Miravane" && printf '[Config]\nNumStars=2000\n' >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
  expect_cannot_write "$full/f.png" 1600x1200 --frames 30
  [ "$(cat "$full/f.png")" = old ] || fail "the old picture was replaced by a partial one"
  [ "$(ls -A "$full" | tr '\n' ' ')" = "f.png fill " ] || fail "files left behind: $(ls -A "$full")"
  rm "$full/f.png" "$XDG_CONFIG_HOME/Miravane/Starquill.ini"
  dd if=/dev/zero of="$full/fill" bs=1k 2>/dev/null
  expect_cannot_write "$full/f.png" 640x480
  [ ! -e "$full/f.png" ] || fail "a new picture was left on a full file system"
fi

[ "$failures" -eq 0 ] && echo PASS || exit 1
