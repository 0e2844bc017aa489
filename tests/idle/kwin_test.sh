#!/usr/bin/env bash
# The idle watcher on KWin (kwin_wayland --virtual, two outputs), whose idle source is
# ext-idle-notify-v1: with no input the saver comes after the delay and stays; SIGTERM
# then ends the watcher and the saver with 0 and leaves no process. KWin offers no
# virtual keyboard for wtype, so input is the sway and Xvfb tests' part. Its program
# carries a file capability these sandboxes cannot exec: a copy of it runs instead.
#   kwin_test.sh STARQUILL
# Exit code 77 (skipped) when KWin is missing or does not start.
set -u
starquill=$1
skip() { echo "SKIP: $*" >&2; exit 77; }
command -v kwin_wayland >/dev/null || skip "no kwin_wayland"
command -v dbus-daemon >/dev/null || skip "no dbus-daemon"

work=$(mktemp -d)
kwin_pid= watcher_pid= bus_pid=
cleanup() {
  for pid in $watcher_pid $kwin_pid $bus_pid; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; sed 's/^/  watcher: /' "$work/watcher.err" >&2; exit 1; }

export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/Miravane" "$work/bin" && chmod 700 "$XDG_RUNTIME_DIR"
printf '[Config]\nMessageShow=0\nShowFPS=0\n' >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../qt/lsan.supp:print_suppressions=0"
unset DISPLAY WAYLAND_DISPLAY
dbus-daemon --session --nofork --print-address=3 3>"$work/bus-address" 2>/dev/null &
bus_pid=$!
for _ in $(seq 50); do [ -s "$work/bus-address" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")

# Its Qt platform plugin wants the program's own name.
cp "$(command -v kwin_wayland)" "$work/bin/kwin_wayland"
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$work/bin/kwin_wayland" --virtual --no-lockscreen --socket idle-kwin \
  --width 800 --height 600 --output-count 2 >"$work/kwin.log" 2>&1 &
kwin_pid=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/idle-kwin" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/idle-kwin" ] || skip "KWin did not start: $(tail -2 "$work/kwin.log")"
export WAYLAND_DISPLAY=idle-kwin

"$starquill" --idle 3 2>"$work/watcher.err" &
watcher_pid=$!
saver_pid() { pgrep -P "$watcher_pid" 2>/dev/null | head -n1; }
for _ in $(seq 80); do [ -n "$(saver_pid)" ] && break; sleep 0.1; done
grep -q '(ext_idle_notifier_v1)' "$work/watcher.err" || fail "ext-idle-notify-v1 is not the source"
saver=$(saver_pid)
[ -n "$saver" ] || fail "no saver 8 s after the start"
sleep 2
kill -0 "$saver" 2>/dev/null || fail "the saver ended with no input"
kill -TERM "$watcher_pid"
rc=running
for _ in $(seq 50); do kill -0 "$watcher_pid" 2>/dev/null || { wait "$watcher_pid"; rc=$?; watcher_pid=; break; }; sleep 0.1; done
[ "$rc" = 0 ] || fail "SIGTERM: expected exit code 0, got $rc"
! kill -0 "$saver" 2>/dev/null || fail "the saver is left running"
echo PASS
