# Sourced by the display tests: start_xvfb WORK ARGUMENT... starts an Xvfb with these
# arguments, sets xvfb_pid and exports DISPLAY; it returns 1 when no server answers.
# Xvfb picks a free display number itself (-displayfd) by trying to listen on it, and
# makes no lock file for it: a server that reported its number but is gone, or does not
# answer, is started again. -noreset: a server that resets when its last client leaves
# (here the check below) drops a client that connects during the reset.
start_xvfb() {
  local work=$1
  shift
  xvfb_pid=
  for _attempt in 1 2 3; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -nolisten tcp -noreset "$@" 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] && kill -0 "$xvfb_pid" 2>/dev/null &&
      DISPLAY=:$(cat "$work/display") xdpyinfo >/dev/null 2>&1 && break
    kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=
  done
  [ -n "$xvfb_pid" ] || return 1
  export DISPLAY=:$(cat "$work/display")
}
