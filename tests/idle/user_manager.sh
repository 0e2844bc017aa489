# A systemd user manager of a test's own, sourced by the tests (they define skip()).
# PID 1 is no systemd here, and `systemd --user` refuses to run unless /run/systemd/system
# exists and it runs in a user's cgroup: the test runs in a private mount namespace
# (in_private_mounts, first thing), where a tmpfs on /run/systemd and one on
# /run/user/UID change nothing outside, and the manager runs in cgroup folders of the
# test's own. The manager brings its own session bus (dbus-user-session).
#   in_private_mounts "$@"       re-runs the calling script in a private mount namespace
#   start_user_manager WORK       starts it with HOME=WORK/home and exports HOME,
#                                 XDG_RUNTIME_DIR and DBUS_SESSION_BUS_ADDRESS to reach it;
#                                 starquill-idle.service writes to WORK/service.log
#   start_graphical_session       starts graphical-session.target, as a desktop's own
#                                 session target does (it refuses a start by hand)
#   stop_user_manager             stops it and every process it started

in_private_mounts() {
  [ -n "${STARQUILL_PRIVATE_MOUNTS:-}" ] && return 0
  [ "$(id -u)" -eq 0 ] || skip "a user manager of the tests' own needs root (mounts and cgroup folders)"
  [ -x /lib/systemd/systemd ] || skip "no /lib/systemd/systemd (scripts/install-deps.sh installs systemd)"
  unshare -m --propagation private true 2>/dev/null || skip "no private mount namespace here"
  STARQUILL_PRIVATE_MOUNTS=1 exec unshare -m --propagation private "$0" "$@"
}

manager_pid= manager_cgroups=()

start_user_manager() {
  local work=$1 uid hierarchy units
  uid=$(id -u)
  mount -t tmpfs tmpfs /run/systemd && mkdir /run/systemd/system || skip "cannot lay a tmpfs over /run/systemd"
  mkdir -p "/run/user/$uid" && mount -t tmpfs -o mode=700 tmpfs "/run/user/$uid" || skip "cannot make /run/user/$uid"
  for hierarchy in systemd unified; do
    [ -d "/sys/fs/cgroup/$hierarchy" ] || continue
    manager_cgroups+=("/sys/fs/cgroup/$hierarchy/starquill-test-$$")
    mkdir -p "/sys/fs/cgroup/$hierarchy/starquill-test-$$/user@$uid.service" || skip "cannot make a cgroup folder"
  done
  [ ${#manager_cgroups[@]} -gt 0 ] || skip "no cgroup hierarchy for a user manager"

  export HOME=$work/home XDG_RUNTIME_DIR=/run/user/$uid DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/$uid/bus
  units=$HOME/.config/systemd/user
  mkdir -p "$units/starquill-idle.service.d"
  # No journal here: the service's output goes to a file.
  printf '[Service]\nStandardOutput=append:%s\nStandardError=append:%s\n' "$work/service.log" "$work/service.log" \
    >"$units/starquill-idle.service.d/output.conf"
  # What this machine's packages start with a session, and the tests need not.
  local unit
  for unit in pipewire.service pipewire.socket pipewire-pulse.service pipewire-pulse.socket wireplumber.service \
    ssh-agent.service; do
    ln -sf /dev/null "$units/$unit"
  done
  printf '[Unit]\nDescription=The tests'"'"' desktop session\nBindsTo=graphical-session.target\nBefore=graphical-session.target\n' \
    >"$units/starquill-test-session.target"

  (
    for cgroup in "${manager_cgroups[@]}"; do echo "$BASHPID" >"$cgroup/user@$uid.service/cgroup.procs"; done
    exec env -i HOME="$HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
      PATH=/usr/local/bin:/usr/bin:/bin LSAN_OPTIONS="${LSAN_OPTIONS:-}" /lib/systemd/systemd --user
  ) >"$work/manager.log" 2>&1 &
  manager_pid=$!
  for _ in $(seq 100); do
    [ "$(systemctl --user show -p SystemState --value 2>/dev/null)" = running ] && return 0
    kill -0 "$manager_pid" 2>/dev/null || break
    sleep 0.1
  done
  skip "systemd --user did not start: $(tail -n 3 "$work/manager.log" | tr '\n' ' ')"
}

start_graphical_session() {
  systemctl --user start starquill-test-session.target &&
    [ "$(systemctl --user is-active graphical-session.target)" = active ]
}

stop_user_manager() {
  [ -n "$manager_pid" ] || return 0
  kill -TERM "$manager_pid" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$manager_pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$manager_pid" 2>/dev/null
  wait "$manager_pid" 2>/dev/null
  manager_pid=
  # What the manager left in its cgroups (all of it started by this test), then the folders.
  local cgroup pid
  for cgroup in "${manager_cgroups[@]}"; do
    for pid in $(find "$cgroup" -name cgroup.procs -exec cat {} + 2>/dev/null); do kill -KILL "$pid" 2>/dev/null; done
  done
  sleep 0.2
  for cgroup in "${manager_cgroups[@]}"; do find "$cgroup" -depth -type d -exec rmdir {} + 2>/dev/null; done
  manager_cgroups=()
}
