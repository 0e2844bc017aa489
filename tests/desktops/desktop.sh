# Sourced by the desktop tests: what each of them shares. The sourcing script sets
# $work (its temporary folder, removed at the end), $starquill and $desktop (its name
# in messages), and calls finish at the end.
#   skip REASON            exit code 77 and one line: the desktop cannot run here
#   start_session_bus      a private D-Bus bus of the session's kind, exported as the
#                          session bus; stop_desktop_buses ends them all
#   saver_settings         settings of the test's own: background 0x336699, no text
#   run_case NAME          runs the function case_NAME in a subshell, which ends its
#                          saver and case_pids; a failure is counted
#   start_input PROGRAM... a long-lived input device of the test's, made before any saver;
#                          returns 1 when it does not say "ready" within 10 s
#   send COMMAND           one command to it ("key ...", "move DX DY", "click [BUTTON]"),
#                          waiting until the device answers "ok"
#   colors PPM             the picture's colours, "RRGGBB COUNT", the most frequent first
#   only_background / scene COLORS  what the saver draws: all background / the scene
#   wait_colors OUTPUT TEST WHAT  waits up to 20 s until TEST holds for the colours of
#                          the sourcing script's shot_colors OUTPUT; fails with WHAT
#   start_watcher          the idle watcher, starquill --idle 3 (its saver is its child);
#                          saver_comes SECONDS waits for that saver, stop_watcher ends
#                          the watcher with SIGTERM and checks that both end
#   key_ends_watcher_saver KEY  a key (send key KEY) ends the watcher's saver and not
#                          the watcher, and the saver comes again
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../qt/saver_process.sh"

# Debian's python3, for which python3-dbus, python3-dbusmock and python3-gi are
# installed: a python3 first on PATH may be another.
debian_python=/usr/bin/python3

skip() { echo "SKIP ($desktop): $*" >&2; exit 77; }
failures=0
finish() {
  [ "$failures" -eq 0 ] && { echo "PASS ($desktop)"; exit 0; }
  echo "FAILED ($desktop): $failures cases" >&2
  exit 1
}

bus_pids=()
start_session_bus() {
  local address=$work/bus-${#bus_pids[@]}.address
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$address" 2>/dev/null &
  bus_pids+=($!)
  for _ in $(seq 50); do [ -s "$address" ] && break; sleep 0.1; done
  [ -s "$address" ] || return 1
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$address")
}
stop_desktop_buses() {
  local pid
  for pid in "${bus_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  bus_pids=()
}

input_pid=
start_input() {
  mkfifo "$work/input" || return 1
  "$@" <"$work/input" >"$work/input.out" 2>"$work/input.err" &
  input_pid=$!
  exec 7>"$work/input"
  # It says "ready" once its devices exist.
  for _ in $(seq 100); do grep -q '^ready$' "$work/input.out" && return 0; sleep 0.1; done
  echo "FAIL ($desktop): the input devices were not made: $(cat "$work/input.err")" >&2
  return 1
}
stop_input() {
  [ -n "$input_pid" ] || return 0
  exec 7>&-
  kill "$input_pid" 2>/dev/null
  wait "$input_pid" 2>/dev/null
  input_pid=
}
send() {
  local before
  before=$(grep -c '^ok$' "$work/input.out")
  echo "$*" >&7
  for _ in $(seq 50); do [ "$(grep -c '^ok$' "$work/input.out")" -gt "$before" ] && return 0; sleep 0.1; done
  fail "the input device did not send '$*': $(cat "$work/input.err")"
}

# The background 0x00336699 as a GDI colour (0x00BBGGRR): 996633 on screen.
background=996633
saver_settings() {
  export XDG_CONFIG_HOME=$work/config
  mkdir -p "$XDG_CONFIG_HOME/Miravane"
  printf '[Config]\nBackColor=%d\nMessageShow=0\nShowFPS=0\n' $((0x336699)) >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
  export LSAN_OPTIONS="suppressions=$here/../qt/lsan.supp:print_suppressions=0"
}

colors() { "$here/../wayland/ppm_colors.py" "$1"; }
only_background() { [ "$(echo "$1" | wc -l)" = 1 ] && [ "${1%% *}" = "$background" ]; }
scene() { [ "${1%% *}" = "$background" ] && [ "$(echo "$1" | wc -l)" -gt 1 ]; }

# Each case runs in a subshell of its own: fail() ends the case, and the case's saver
# with it, and the next case runs against the same desktop.
saver_pid=
fail() {
  echo "FAIL ($desktop $case_name): $*" >&2
  [ -s "$work/saver.err" ] && sed 's/^/  saver: /' "$work/saver.err" >&2
  exit 1
}
run_case() {
  case_name=$1
  : >"$work/saver.err"
  (
    # The case's saver, and the other processes it notes in case_pids.
    trap 'for pid in $saver_pid ${case_pids:-}; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done' EXIT
    "case_$case_name"
  )
  if [ $? -eq 0 ]; then echo "PASS ($desktop $case_name)"; else failures=$((failures + 1)); fi
}

# The idle watcher, with a delay of 3 s; its saver is its child.
watcher_pid=
start_watcher() {
  # The inhibitor's pipe (fd 9) stays the test's own, or the window would never see its end.
  "$starquill" --idle 3 2>>"$work/saver.err" 9>&- & watcher_pid=$!
  case_pids="${case_pids:-} $watcher_pid"
}
watcher_saver() { pgrep -P "$watcher_pid" 2>/dev/null | head -n1; }
# Waits up to $1 seconds for the watcher's saver; true when it came.
saver_comes() {
  local until=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$until" ]; do
    [ -n "$(watcher_saver)" ] && return 0
    sleep 0.2
  done
  return 1
}
stop_watcher() {
  local saver rc=running
  saver=$(watcher_saver)
  kill -TERM "$watcher_pid"
  for _ in $(seq 50); do
    kill -0 "$watcher_pid" 2>/dev/null || { wait "$watcher_pid"; rc=$?; break; }
    sleep 0.1
  done
  [ "$rc" = 0 ] || fail "SIGTERM to the watcher: expected exit code 0, got $rc"
  [ -z "$saver" ] || ! kill -0 "$saver" 2>/dev/null || fail "the watcher's saver is left running"
}
key_ends_watcher_saver() {
  send key "$1"
  for _ in $(seq 50); do [ -z "$(watcher_saver)" ] && break; sleep 0.1; done
  [ -z "$(watcher_saver)" ] || fail "a key did not end the watcher's saver"
  kill -0 "$watcher_pid" 2>/dev/null || fail "the watcher ended with its saver"
  saver_comes 20 || fail "the saver did not come again"
}

# Waits until the test $2 holds for the colours of output $1 (up to 20 s).
wait_colors() {
  local out= until=$((SECONDS + 20))
  while [ "$SECONDS" -lt "$until" ]; do
    out=$(shot_colors "$1") && "$2" "$out" && return 0
    sleep 0.2
  done
  fail "$3: $(echo "$out" | head -3 | tr '\n' ' ') $(cat "$work/shot.err")"
}
