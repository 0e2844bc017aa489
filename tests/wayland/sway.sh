# Sourced by the Wayland tests and benchmarks: a headless sway of the caller's own.
#   start_sway WORK OUTPUTS [CONFIG LINE...]
# starts sway (1.7, wlroots 0.15) with OUTPUTS headless outputs and the config lines
# given (output sizes and positions), sets sway_pid, and exports WAYLAND_DISPLAY (the
# socket's absolute path), SWAYSOCK for swaymsg, and an XDG_RUNTIME_DIR of the clients'
# own. It returns 1, with sway's last words on stderr, when sway does not start.
#   start_nested_sway WORK OUTPUTS
# then starts a second sway as a client of the first (its Wayland backend), with
# OUTPUTS outputs WL-1, WL-2, ..., each a window of the first sway, sets nested_pid and
# outer_swaysock (the first sway's), and exports the second one's WAYLAND_DISPLAY and
# SWAYSOCK. Closing an output's window removes that output, which headless outputs
# cannot do: sway 1.7 fails to commit their disabling, and they stay.
# sway refuses to run as root ("Unable to drop root"): as root it runs as nobody
# (65534), in a runtime folder nobody owns, and root's clients connect to its socket.
# stop_sway ends both. Needs sway, and setpriv (util-linux) when run as root.
#   start_keyboard WORK
# makes a keyboard that exists before the client under test, as on a desktop: wtype's
# virtual keyboard, which types what it read from fd 7 once that input ends; press_key
# types one key so. Sets keyboard_pid; the caller's fail() reports what goes wrong. The
# caller's children must not hold fd 7 (start them with 7>&-), or the input never ends.

# launch_sway WORK NAME [ENV...] -- [CONFIG LINE...]: sway with its runtime folder
# WORK/NAME-runtime, its log WORK/NAME.log and the environment given; sets launched_pid
# and, once sway answers, launched_socket and launched_ipc. Returns 1 when it does not.
launch_sway() {
  local work=$1 name=$2
  shift 2
  local settings=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  local runtime=$work/$name-runtime as_user=()
  mkdir -p "$runtime" || return 1
  chmod 700 "$runtime"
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
  env -u WAYLAND_DISPLAY -u DISPLAY -u SWAYSOCK XDG_RUNTIME_DIR="$runtime" WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 "${settings[@]}" "${as_user[@]}" sway -c "$runtime/config" >"$work/$name.log" 2>&1 &
  launched_pid=$!
  launched_socket= launched_ipc=
  for _ in $(seq 100); do
    launched_socket=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' 2>/dev/null | head -n1)
    launched_ipc=$(find "$runtime" -maxdepth 1 -type s -name 'sway-ipc.*.sock' 2>/dev/null | head -n1)
    [ -n "$launched_socket" ] && [ -n "$launched_ipc" ] && break
    kill -0 "$launched_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$launched_socket" ] || [ -z "$launched_ipc" ] || ! SWAYSOCK=$launched_ipc swaymsg -t get_version >/dev/null 2>&1; then
    tail -5 "$work/$name.log" >&2
    return 1
  fi
}

start_sway() {
  local work=$1 outputs=$2
  shift 2
  mkdir -p "$work/client-runtime" || return 1
  chmod 700 "$work/client-runtime"
  launch_sway "$work" sway WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS="$outputs" -- "$@"
  local started=$?
  sway_pid=$launched_pid
  if [ "$started" -ne 0 ]; then
    stop_sway
    return 1
  fi
  export WAYLAND_DISPLAY=$launched_socket SWAYSOCK=$launched_ipc XDG_RUNTIME_DIR=$work/client-runtime
}

start_nested_sway() {
  local work=$1 outputs=$2
  launch_sway "$work" nested WLR_BACKENDS=wayland WAYLAND_DISPLAY="$WAYLAND_DISPLAY" WLR_WL_OUTPUTS="$outputs" --
  local started=$?
  nested_pid=$launched_pid
  if [ "$started" -ne 0 ]; then
    stop_sway
    return 1
  fi
  outer_swaysock=$SWAYSOCK
  export WAYLAND_DISPLAY=$launched_socket SWAYSOCK=$launched_ipc
}

stop_sway() {
  local pid
  for pid in ${nested_pid:-} ${sway_pid:-}; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  nested_pid= sway_pid=
}

start_keyboard() {
  mkfifo "$1/keyboard.in"
  wtype - <"$1/keyboard.in" 2>>"$1/devices.err" & keyboard_pid=$!
  exec 7>"$1/keyboard.in"
  for _ in $(seq 50); do
    swaymsg -t get_inputs | grep -q '"identifier": "[^"]*virtual_keyboard' && return 0
    sleep 0.1
  done
  fail "wtype's keyboard did not appear"
}

press_key() {
  printf x >&7
  exec 7>&-
  wait "$keyboard_pid" || fail "wtype failed"
  keyboard_pid=
}
