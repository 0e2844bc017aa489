# Sourced by the Wayland tests and benchmarks: a headless sway of the caller's own.
#   start_sway WORK OUTPUTS [CONFIG LINE...]
# starts sway (1.7, wlroots 0.15) with OUTPUTS headless outputs and the config lines
# given (output sizes and positions), sets sway_pid, and exports WAYLAND_DISPLAY (the
# socket's absolute path), SWAYSOCK for swaymsg, and an XDG_RUNTIME_DIR of the clients'
# own. It returns 1, with sway's last words on stderr, when sway does not start.
# sway refuses to run as root ("Unable to drop root"): as root it runs as nobody
# (65534), in a runtime folder nobody owns, and root's clients connect to its socket.
# stop_sway ends it. Needs sway, and setpriv (util-linux) when run as root.
start_sway() {
  local work=$1 outputs=$2
  shift 2
  local runtime=$work/sway-runtime as_user=()
  mkdir -p "$runtime" "$work/client-runtime" || return 1
  chmod 700 "$runtime" "$work/client-runtime"
  if [ "$(id -u)" -eq 0 ]; then
    # nobody must reach its folder inside the caller's.
    chmod 711 "$work"
    chown 65534:65534 "$runtime"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  {
    echo "xwayland disable"
    printf '%s\n' "$@"
  } >"$runtime/config"
  chmod 644 "$runtime/config"
  env -u WAYLAND_DISPLAY -u DISPLAY -u SWAYSOCK XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS="$outputs" WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_user[@]}" sway -c "$runtime/config" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  local socket= ipc=
  for _ in $(seq 100); do
    socket=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' 2>/dev/null | head -n1)
    ipc=$(find "$runtime" -maxdepth 1 -type s -name 'sway-ipc.*.sock' 2>/dev/null | head -n1)
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$socket" ] || [ -z "$ipc" ] || ! SWAYSOCK=$ipc swaymsg -t get_version >/dev/null 2>&1; then
    tail -5 "$work/sway.log" >&2
    stop_sway
    return 1
  fi
  export WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc XDG_RUNTIME_DIR=$work/client-runtime
}

stop_sway() {
  [ -n "${sway_pid:-}" ] || return 0
  kill "$sway_pid" 2>/dev/null
  wait "$sway_pid" 2>/dev/null
  sway_pid=
}
