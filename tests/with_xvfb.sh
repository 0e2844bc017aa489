#!/usr/bin/env bash
# Runs a command on an Xvfb of its own and ends with the command's status.
#   with_xvfb.sh "XVFB ARGUMENTS" COMMAND [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck disable=SC2206  # the server's arguments are words
server_args=($1)
shift
work=$(mktemp -d)
xvfb_pid=
trap 'kill $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
source "$here/xvfb.sh"
start_xvfb "$work" "${server_args[@]}" || { echo "with_xvfb.sh: Xvfb did not start" >&2; exit 1; }
"$@"
