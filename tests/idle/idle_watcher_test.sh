#!/usr/bin/env bash
# The idle watcher (starquill --idle 3) on headless sway (org_kde_kwin_idle, two
# outputs) or on Xvfb (MIT-SCREEN-SAVER), each with a session bus of its own:
#   input_holds_it_off     no saver while input comes; after the delay the saver, on
#                          every output
#   key_ends_it            a key ends the saver (with 0); the watcher goes on, and the
#                          saver comes again
#   inhibit_holds_it_off   an application's org.freedesktop.ScreenSaver inhibit holds the
#                          saver off; when it leaves the bus without UnInhibit, it comes
#   already_idle           started into a session idle for longer than the delay, the
#                          saver comes without new input
#   service_methods        only the holder of an inhibit can release it; GetActive tells
#                          whether the saver shows; SimulateUserActivity ends it, and it
#                          comes again after the delay
#   suspend_holds_it_off   (Xvfb) a client holding the X server's saver suspended holds
#                          ours off; once it ends, the saver comes
#   xset_off_holds_it_off  (Xvfb) `xset s off` holds the saver off; `xset s on` lets it
#                          come after our delay, not the server's default
#   hung_saver_is_ended    a saver that does not end on input (stopped) is ended a few
#                          seconds after the input; the watcher goes on
#   activity_holds_it_off  SimulateUserActivity every second holds the saver off, as
#                          input does; after the last call it comes after the delay
#   one_watcher_a_session  a second watcher in the session says in one line that one
#                          runs (with its pid) and ends with 0
#   process_names          the watcher is starquill-idle, its saver starquill: `pkill -x
#                          starquill` ends the saver and not the watcher
#   sighup_new_delay       SIGHUP reads the delay from the settings file: a bad file
#                          keeps the old one (one line); a new delay keeps the inhibit
#                          held and counts from its end
#   stale_wayland_display  (Xvfb) WAYLAND_DISPLAY names no compositor: the saver shows
#                          on the X display the watcher watches
#   x_server_restarts      (Xvfb) the X server ends and starts again on its display: the
#                          watcher goes on with it
#   sigterm_ends_both      SIGTERM ends the watcher and its saver with 0; no process is left
#   session_gone           the compositor or X server goes: the watcher ends with 0 and
#                          one line
#   idle_watcher_test.sh SESSION CASE STARQUILL X11_PROBE [X11_SAVER_SUSPENDER]
# Exit code 77 (skipped) when a tool is missing or the session does not start.
set -u
session=$1 case_name=$2 starquill=$3 probe=$4 suspender=${5:-}
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIP: $*" >&2; exit 77; }
tools=(dbus-daemon /usr/bin/python3)
[ "$session" = sway ] && tools+=(sway swaymsg grim wtype) || tools+=(Xvfb xdotool xset)
for tool in "${tools[@]}"; do command -v "$tool" >/dev/null || skip "no $tool (scripts/install-deps.sh installs it)"; done

work=$(mktemp -d)
watcher_pid= bus_pid= app_pid= keyboard_pid= xvfb_pid=
cleanup() {
  local pids
  pids=$(echo $watcher_pid $app_pid $keyboard_pid)
  for pid in $pids; do kill "$pid" 2>/dev/null; done
  [ -z "$pids" ] || wait $pids 2>/dev/null
  [ "$session" = sway ] && stop_sway
  for pid in $xvfb_pid $bus_pid; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($session $case_name): $*" >&2
  [ -s "$work/watcher.err" ] && sed 's/^/  watcher: /' "$work/watcher.err" >&2
  exit 1
}

# The saver's background 0x00336699 as a GDI colour shows as 996633; no text.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Miravane"
printf '[Config]\nBackColor=%d\nMessageShow=0\nShowFPS=0\n' $((0x336699)) >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
background=996633
export LSAN_OPTIONS="suppressions=$here/../qt/lsan.supp:print_suppressions=0"

if [ "$session" = sway ]; then
  source "$here/../wayland/sway.sh"
  unset DISPLAY
  start_sway "$work" 2 "output HEADLESS-1 resolution 800x600 position 0,0" \
    "output HEADLESS-2 resolution 640x480 position 800,0" || skip "headless sway did not start"
  outputs=(HEADLESS-1 HEADLESS-2)
  # The colours of an output, the most frequent first ("RRGGBB COUNT").
  colors() { grim -o "$1" -t ppm "$work/shot.ppm" 2>/dev/null && "$here/../wayland/ppm_colors.py" "$work/shot.ppm"; }
  # Input for $1 seconds, a key each second, from one keyboard made first.
  input_for() {
    local keys=()
    for _ in $(seq "$1"); do keys+=(-s 1000 x); done
    wtype "${keys[@]}"
  }
  end_session() { stop_sway; }
else
  source "$here/../xvfb.sh"
  unset WAYLAND_DISPLAY
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  start_xvfb "$work" -screen 0 640x480x24 -br || skip "Xvfb did not start"
  outputs=(screen)
  colors() { "$probe" grab; }
  input_for() { for _ in $(seq "$1"); do xdotool mousemove_relative 5 5; sleep 1; done; }
  start_keyboard() { :; }
  press_key() { xdotool key x; }
  end_session() { kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=; }
fi

# A session bus of the test's own.
dbus-daemon --session --nofork --print-address=3 3>"$work/bus-address" 2>/dev/null &
bus_pid=$!
for _ in $(seq 50); do [ -s "$work/bus-address" ] && break; sleep 0.1; done
[ -s "$work/bus-address" ] || skip "dbus-daemon did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")

# The keyboard's pipe (fd 7) stays the test's own: a saver holding it would keep the
# keyboard from seeing the end of its input.
start_watcher() { "$starquill" --idle 3 "$@" 2>>"$work/watcher.err" 7>&- & watcher_pid=$!; }
saver_pid() { pgrep -P "$watcher_pid" 2>/dev/null | head -n1; }
watcher_alive() { kill -0 "$watcher_pid" 2>/dev/null && [ "$(cut -d' ' -f3 "/proc/$watcher_pid/stat")" != Z ]; }
# Waits up to $1 seconds for the saver to cover every output with its background.
wait_saver() {
  local out output
  for _ in $(seq $(($1 * 5))); do
    if [ -n "$(saver_pid)" ]; then
      local covered=1
      for output in "${outputs[@]}"; do
        out=$(colors "$output") && [ "${out%% *}" = "$background" ] || covered=0
      done
      [ "$covered" = 1 ] && return 0
    fi
    sleep 0.2
  done
  fail "$2: no saver on every output after $1 s: $(echo "${out:-}" | head -2 | tr '\n' ' ')"
}
no_saver() { [ -z "$(saver_pid)" ] || fail "$1: a saver runs"; }
# Waits up to 5 s for the watcher to end, and checks its exit code.
expect_watcher_exit_0() {
  local rc=running
  for _ in $(seq 50); do
    if ! watcher_alive; then wait "$watcher_pid"; rc=$?; watcher_pid=; break; fi
    sleep 0.1
  done
  [ "$rc" = 0 ] || fail "$1: expected exit code 0, got $rc"
}

# The watcher serves org.freedesktop.ScreenSaver once it runs: an application then
# takes an inhibit and keeps it; its cookie lands in $cookie.
hold_inhibit() {
  for _ in $(seq 50); do
    busctl --user status org.freedesktop.ScreenSaver >/dev/null 2>&1 && break
    sleep 0.1
  done
  /usr/bin/python3 "$here/inhibiting_app.py" /ScreenSaver >"$work/cookie" 2>"$work/app.err" & app_pid=$!
  for _ in $(seq 50); do [ -s "$work/cookie" ] && break; sleep 0.1; done
  [ -s "$work/cookie" ] || fail "the application got no inhibit: $(cat "$work/app.err")"
  cookie=$(cat "$work/cookie")
}
screensaver() {
  busctl --user call org.freedesktop.ScreenSaver /org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver "$@" 2>&1
}

case $case_name in
  input_holds_it_off)
    start_watcher
    input_for 7
    no_saver "input for 7 s with a delay of 3 s"
    wait_saver 8 "after the input" ;;
  already_idle)
    sleep 4
    start_watcher
    wait_saver 8 "started 4 s into an idle session" ;;
  key_ends_it)
    start_keyboard "$work"
    start_watcher
    wait_saver 8 "the first time"
    first=$(saver_pid)
    press_key
    for _ in $(seq 50); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "$first" 2>/dev/null || fail "the key did not end the saver"
    watcher_alive || fail "the watcher ended with the saver"
    grep -q 'starquill: cannot' "$work/watcher.err" && fail "the watcher reported a failure"
    sleep 1
    no_saver "a second after the key"
    wait_saver 8 "the second time" ;;
  inhibit_holds_it_off)
    start_watcher
    hold_inhibit
    sleep 7
    no_saver "7 s idle with an inhibit held"
    kill -KILL "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=
    wait_saver 8 "once the application left" ;;
  service_methods)
    start_watcher
    hold_inhibit
    [ "$(screensaver GetActive)" = "b false" ] || fail "GetActive before the saver: $(screensaver GetActive)"
    screensaver UnInhibit u "$cookie" >/dev/null && fail "another application released the inhibit"
    sleep 6
    no_saver "6 s idle after another application tried to release the inhibit"
    kill -KILL "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=
    wait_saver 8 "once the application left"
    [ "$(screensaver GetActive)" = "b true" ] || fail "GetActive while shown: $(screensaver GetActive)"
    first=$(saver_pid)
    screensaver SimulateUserActivity >/dev/null || fail "SimulateUserActivity failed"
    for _ in $(seq 50); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "$first" 2>/dev/null || fail "SimulateUserActivity did not end the saver"
    [ "$(screensaver GetActive)" = "b false" ] || fail "GetActive after SimulateUserActivity"
    wait_saver 8 "after SimulateUserActivity" ;;
  suspend_holds_it_off)
    start_watcher
    "$suspender" >"$work/suspender.out" 2>&1 < <(sleep 9) & app_pid=$!
    for _ in $(seq 50); do grep -q suspended "$work/suspender.out" && break; sleep 0.1; done
    grep -q suspended "$work/suspender.out" || fail "the suspender did not start: $(cat "$work/suspender.out")"
    sleep 7
    no_saver "7 s idle while a client suspends the X server's saver"
    wait "$app_pid"; app_pid=
    wait_saver 8 "once the client ended" ;;
  xset_off_holds_it_off)
    xset s off
    start_watcher
    sleep 7
    no_saver "7 s idle after xset s off"
    xset s on
    wait_saver 8 "after xset s on" ;;
  hung_saver_is_ended)
    start_keyboard "$work"
    start_watcher
    wait_saver 8 "before it hung"
    hung=$(saver_pid)
    kill -STOP "$hung"
    input_for 1
    for _ in $(seq 100); do kill -0 "$hung" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "$hung" 2>/dev/null || fail "a saver that ignores input still runs 10 s after it"
    watcher_alive || fail "the watcher ended with the hung saver"
    wait_saver 8 "after the hung one" ;;
  activity_holds_it_off)
    start_watcher
    for _ in $(seq 50); do busctl --user status org.freedesktop.ScreenSaver >/dev/null 2>&1 && break; sleep 0.1; done
    for _ in $(seq 7); do
      screensaver SimulateUserActivity >/dev/null || fail "SimulateUserActivity failed"
      no_saver "SimulateUserActivity every second"
      sleep 1
    done
    no_saver "7 s of SimulateUserActivity every second"
    wait_saver 8 "after the last SimulateUserActivity" ;;
  one_watcher_a_session)
    start_watcher
    for _ in $(seq 50); do busctl --user status org.miravane.Starquill.IdleWatcher >/dev/null 2>&1 && break; sleep 0.1; done
    timeout 10 "$starquill" --idle 3 2>"$work/second.err"
    rc=$?
    [ "$rc" = 0 ] || fail "the second watcher ended with $rc"
    expected="starquill: an idle watcher already runs in this session (pid $watcher_pid)"
    [ "$(cat "$work/second.err")" = "$expected" ] || fail "the second watcher said: $(cat "$work/second.err")"
    wait_saver 8 "beside the second try"
    [ "$(pgrep -c -P "$watcher_pid")" = 1 ] || fail "more than one saver" ;;
  process_names)
    start_watcher
    wait_saver 8 "before pkill"
    pgrep -x starquill-idle | grep -qx "$watcher_pid" || fail "pgrep -x starquill-idle does not find the watcher"
    saver=$(saver_pid)
    pgrep -x starquill | grep -qx "$saver" || fail "pgrep -x starquill does not find the saver"
    pkill -x starquill
    for _ in $(seq 50); do kill -0 "$saver" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "$saver" 2>/dev/null || fail "pkill -x starquill did not end the saver"
    sleep 1
    watcher_alive || fail "pkill -x starquill ended the watcher" ;;
  sighup_new_delay)
    start_watcher
    hold_inhibit
    mkdir -p "$XDG_CONFIG_HOME/starquill"
    printf 'STARQUILL_IDLE_SECONDS=0\n' >"$XDG_CONFIG_HOME/starquill/idle.conf"
    kill -HUP "$watcher_pid"
    for _ in $(seq 50); do grep -q 'sets no delay' "$work/watcher.err" && break; sleep 0.1; done
    [ "$(grep -c 'sets no delay.*the delay stays 3 s' "$work/watcher.err")" = 1 ] || fail "no one line for a bad file"
    watcher_alive || fail "SIGHUP with a bad file ended the watcher"
    printf 'STARQUILL_IDLE_SECONDS=3\nSTARQUILL_IDLE_SECONDS=7\n' >"$XDG_CONFIG_HOME/starquill/idle.conf"
    kill -HUP "$watcher_pid"
    for _ in $(seq 50); do grep -q 'watching for 7 s' "$work/watcher.err" && break; sleep 0.1; done
    grep -q 'watching for 7 s' "$work/watcher.err" || fail "the new delay was not taken"
    sleep 9
    no_saver "9 s idle after SIGHUP with the inhibit held"
    kill -KILL "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=
    sleep 4
    no_saver "4 s after the inhibit ended, with a delay of 7 s"
    wait_saver 8 "7 s after the inhibit ended" ;;
  stale_wayland_display)
    export WAYLAND_DISPLAY=starquill-test-no-compositor
    start_watcher
    wait_saver 8 "with a stale WAYLAND_DISPLAY"
    tr '\0' ' ' <"/proc/$(saver_pid)/cmdline" | grep -q -- '--x11' || fail "the saver was not told its session" ;;
  x_server_restarts)
    start_watcher
    sleep 1
    display=$DISPLAY
    kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null
    Xvfb "$display" -nolisten tcp -noreset -screen 0 640x480x24 -br 2>/dev/null & xvfb_pid=$!
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    # Another test's server may have taken the display number meanwhile.
    kill -0 "$xvfb_pid" 2>/dev/null || skip "the display $display was taken before the X server came back"
    wait_saver 10 "after the X server came back"
    watcher_alive || fail "the watcher ended with the X server" ;;
  sigterm_ends_both)
    start_watcher
    wait_saver 8 "before SIGTERM"
    saver=$(saver_pid)
    kill -TERM "$watcher_pid"
    expect_watcher_exit_0 "SIGTERM"
    ! kill -0 "$saver" 2>/dev/null || fail "the saver is left running" ;;
  session_gone)
    start_watcher
    sleep 1
    end_session
    expect_watcher_exit_0 "the session went"
    [ "$(grep -vc '^starquill: watching' "$work/watcher.err")" = 1 ] || fail "expected one line" ;;
  *) fail "unknown case" ;;
esac
echo "PASS ($session $case_name)"
