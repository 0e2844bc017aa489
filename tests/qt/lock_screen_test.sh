#!/usr/bin/env bash
# Starquill on the X11 lock screen: xsecurelock runs the installed saver module on each
# monitor below its lock. One case per run, in an Xvfb of its own split into two RandR
# monitors, with a desktop window of a colour the scene never shows beneath the lock.
#   lock_screen_test.sh CASE BUILD_DIR X11_PROBE
set -u
case_name=$1 build_dir=$2 probe=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid= desktop_pid= lock_pid= saver_pids=

cleanup() {
  for pid in $lock_pid $desktop_pid; do kill "$pid" 2>/dev/null; done
  wait $lock_pid $desktop_pid 2>/dev/null
  # Savers the locker left behind (it does not wait for them), by their ids.
  for pid in $saver_pids; do kill -KILL "$pid" 2>/dev/null; done
  kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($case_name): $*" >&2; [ -s "$work/lock.log" ] && sed 's/^/  xsecurelock: /' "$work/lock.log" >&2; exit 1; }
skip() { echo "SKIP ($case_name): $*"; exit 77; }

command -v xsecurelock >/dev/null || skip "xsecurelock is not installed"
command -v xrandr >/dev/null || skip "xrandr is not installed"

# The installed module, as the package ships it, below a prefix of the test's own.
prefix=$work/usr
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install: $(cat "$work/install.log")"
module=$prefix/libexec/xsecurelock/saver_starquill
[ -x "$module" ] || fail "no saver module at libexec/xsecurelock/saver_starquill"
program=$prefix/bin/starquill

# The user's stored settings: a dark green sky with its stars, no characters or text.
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Miravane" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf '[Config]\nBackColor=16384\nFlyingChars=-1\nMessageShow=0\nShowFPS=0\n' >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
sky=004000 desktop=ff00ff
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
# xsecurelock refuses to lock the X11 part of a Wayland session.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

source "$here/../xvfb.sh"
start_xvfb "$work" -screen 0 640x480x24 -br || fail "Xvfb did not start"
xrandr --setmonitor left 320/80x480/120+0+0 none >/dev/null 2>&1 &&
  xrandr --setmonitor right 320/80x480/120+320+0 none >/dev/null 2>&1 ||
  skip "this Xvfb cannot be split into two RandR monitors"

# The desktop: a window of its colour over the whole screen.
coproc DESKTOP { "$probe" host 640 480 "$desktop"; }
desktop_pid=$DESKTOP_PID
read -r _ <&"${DESKTOP[0]}" || fail "x11_probe host gave no window"

# The saver processes below the locker: its multiplexer's children, but for the
# placeholder that holds each one's process group.
savers() {
  local multiplexer
  [ -n "$lock_pid" ] || return 0
  for multiplexer in $(pgrep -P "$lock_pid"); do
    for pid in $(pgrep -P "$multiplexer"); do
      [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = pgrp_placeholde ] || echo "$pid"
    done
  done
}

# Locks the screen with the saver module $1; returns once the locker says it is locked.
lock() {
  XSECURELOCK_SAVER=$1 XSECURELOCK_BLANK_TIMEOUT=-1 \
    xsecurelock -- touch "$work/locked" </dev/null >/dev/null 2>"$work/lock.log" &
  lock_pid=$!
  for _ in $(seq 100); do [ -e "$work/locked" ] && return 0; kill -0 "$lock_pid" 2>/dev/null || break; sleep 0.1; done
  [ -e "$work/locked" ] || fail "xsecurelock did not lock"
}

# Fails when a pixel of the desktop's colour shows anywhere on the screen.
expect_no_desktop() {
  local out
  out=$("$probe" grab) || fail "cannot read the screen"
  ! grep -q "^$desktop " <<<"$out" || fail "$1: $(grep "^$desktop " <<<"$out" | cut -d' ' -f2) desktop pixels show"
}

# Waits until each monitor shows the scene: the stored sky on most of it, stars on
# the rest, and no desktop pixel; fails after 20 s.
wait_scene() {
  local half out ok
  for _ in $(seq 200); do
    ok=1
    for half in "0 0 320 480" "320 0 320 480"; do
      # shellcheck disable=SC2086 # the region's four numbers
      out=$("$probe" grab $half)
      [ "${out%% *}" = "$sky" ] && [ "$(wc -l <<<"$out")" -gt 1 ] && ! grep -q "^$desktop " <<<"$out" || ok=
    done
    if [ -n "$ok" ]; then
      saver_pids="$saver_pids $(savers)"
      return 0
    fi
    sleep 0.1
  done
  fail "$1: a monitor does not show the scene: $(head -3 <<<"$out" | tr '\n' ' ')"
}

case $case_name in
  scene_on_every_monitor)
    lock "$module"
    wait_scene "locked"
    [ "$(savers | wc -w)" = 2 ] || fail "expected a saver on each of the two monitors, found: $(savers)"
    # The saver asks the window manager nothing about windows it does not own.
    sleep 1
    ! grep -q 'unexpected' "$work/lock.log" || fail "xsecurelock reports the saver"
    grep -q 'saver child' "$work/lock.log" && fail "a saver ended" ;;
  sigkill_keeps_it_locked)
    lock "$module"
    wait_scene "locked"
    killed=$(savers)
    # shellcheck disable=SC2086 # the ids
    kill -KILL $killed
    # Sampled while the savers are gone and the locker starts them again.
    for _ in $(seq 20); do expect_no_desktop "after SIGKILL"; sleep 0.1; done
    kill -0 "$lock_pid" 2>/dev/null || fail "xsecurelock ended with its savers"
    wait_scene "after SIGKILL" ;;
  sigterm_ends_with_0)
    # A wrapper in each saver's process group, which the locker's SIGTERM reaches too,
    # notes how the program ended and when.
    cat >"$work/saver" <<EOF
#!/bin/bash
trap : TERM
"$program" -root & child=\$!
while kill -0 "\$child" 2>/dev/null; do wait "\$child"; status=\$?; done
echo "\$status \$(date +%s.%N)" >>"$work/ends"
EOF
    chmod +x "$work/saver"
    lock "$work/saver"
    wait_scene "locked"
    sleep 1
    sent=$(date +%s.%N)
    kill -TERM "$lock_pid"; wait "$lock_pid"; lock_pid=
    for _ in $(seq 50); do [ "$(wc -l 2>/dev/null <"$work/ends")" = 2 ] && break; sleep 0.1; done
    [ "$(wc -l 2>/dev/null <"$work/ends")" = 2 ] || fail "the savers did not end within 5 s: $(cat 2>/dev/null "$work/ends")"
    while read -r status ended; do
      [ "$status" = 0 ] || fail "a saver ended with $status"
      ms=$(awk -v a="$sent" -v b="$ended" 'BEGIN { printf "%d", (b - a) * 1000 }')
      echo "a saver ended $ms ms after xsecurelock's SIGTERM"
      [ "$ms" -le 2000 ] || fail "a saver took $ms ms to end on SIGTERM"
    done <"$work/ends" ;;
  *)
    fail "unknown case" ;;
esac
echo "PASS ($case_name)"
