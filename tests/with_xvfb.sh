#!/usr/bin/env bash
# Runs a command on an Xvfb of its own and ends with the command's status.
#   with_xvfb.sh "XVFB ARGUMENTS" COMMAND [ARGUMENT...]
# Xvfb picks a free display number itself (-displayfd) and makes no lock file for it:
# a server that reported its number but is gone, or does not answer, is started again.
set -u
server_args=$1
shift
work=$(mktemp -d)
xvfb_pid=
trap 'kill $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for attempt in 1 2 3; do
  # shellcheck disable=SC2086  # the server's arguments are words
  Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] && kill -0 "$xvfb_pid" 2>/dev/null &&
    DISPLAY=:$(cat "$work/display") xdpyinfo >/dev/null 2>&1 && break
  kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=
  rm -f "$work/display"
done
[ -n "$xvfb_pid" ] || { echo "with_xvfb.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(cat "$work/display") "$@"
