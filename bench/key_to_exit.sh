#!/usr/bin/env bash
# How long a key takes to end the full-screen Linux saver while a message scrolls: a
# short message against hand-edited ones of a megabyte, in English and in Japanese
# (which goes through font fallback), which must cost no more. Each try runs the saver
# for three seconds in an Xvfb of its own, presses a key and times the exit (waiting
# up to a minute); the script prints each message's fastest and median time, and how
# many keys were lost.
#   bench/key_to_exit.sh [--tries N] [--binary PATH]
# The default binary is the release preset's build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/setup.sh"
tries=5 binary=$here/../build/release/program/starquill
while [ $# -gt 0 ]; do
  case $1 in
    --tries) tries=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    *) echo "usage: $0 [--tries N] [--binary PATH]" >&2; exit 2 ;;
  esac
done
need_binary "$binary" release

work=$(mktemp -d)
xvfb_pid= saver_pid=
trap 'kill $saver_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
bench_settings "$work"
bench_xvfb "$work" 640x480 -br || { echo "Xvfb did not start" >&2; exit 1; }

# Milliseconds from the key to the end of a saver that has run for three seconds; a
# saver still running a minute after the key lost it, and is ended with SIGTERM.
key_to_exit_ms() {
  "$binary" /s 2>/dev/null &
  saver_pid=$!
  sleep 3
  local start
  start=$(date +%s%N)
  xdotool key a
  while kill -0 "$saver_pid" 2>/dev/null && [ $(($(date +%s%N) - start)) -lt 60000000000 ]; do sleep 0.001; done
  if kill -0 "$saver_pid" 2>/dev/null; then
    echo lost
    kill -TERM "$saver_pid"
  else
    echo $((($(date +%s%N) - start) / 1000000))
  fi
  wait "$saver_pid" 2>/dev/null || true
  saver_pid=
}

measure() {  # name, message
  { printf '[Config]\nNumStars=-1\nFlyingChars=-1\nMessageShow=1\nMessageText=%s\n' "$2"; } \
    >"$XDG_CONFIG_HOME/Miravane/Starquill.ini"
  for _ in $(seq "$tries"); do key_to_exit_ms; done | sort -n | awk -v name="$1" '
    /lost/ { ++lost; next }
    { t[++n] = $1 }
    END {
      printf "  %-30s", name
      if (n > 0) printf " fastest %5d ms, median %5d ms", t[1], t[int((n + 1) / 2)]
      if (lost > 0) printf " %d of %d keys lost (the saver ran on)", lost, n + lost
      printf "\n"
    }'
}

echo "a key to the end of the saver, $tries tries each:"
measure "a short message" "Starquill"
measure "a megabyte message" "$(awk 'BEGIN { t = "Starquill "; while (length(t) < 1048576) t = t t; printf "%s", substr(t, 1, 1048576) }')"
measure "a Japanese megabyte message" "$(awk 'BEGIN { for (i = 0; i < 200000; ++i) printf "星の流れ " }')"
