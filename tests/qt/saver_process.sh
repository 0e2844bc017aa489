# The display tests' checks of the saver process they started, sourced by them: the
# sourcing script sets $saver_pid and defines fail().

# True while the saver runs (an ended one stays a zombie until waited for).
saver_alive() {
  local state
  state=$(cut -d' ' -f3 "/proc/$saver_pid/stat" 2>/dev/null) || return 1
  [ "$state" != Z ]
}

# Waits up to $2 seconds (default 5) for the saver to end with exit code 0.
expect_exit_0() {
  local rc=running
  for _ in $(seq $((${2:-5} * 10))); do
    if ! saver_alive; then wait "$saver_pid"; rc=$?; saver_pid=; break; fi
    sleep 0.1
  done
  [ "$rc" = 0 ] || fail "$1: expected exit code 0, got $rc"
}

# After $2 seconds (default 1), fails when the saver has ended.
expect_running() {
  sleep "${2:-1}"
  saver_alive || fail "$1: the saver ended"
}
