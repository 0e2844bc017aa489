#!/usr/bin/env bash
# `starquill-idle`, the switch of the idle watcher, laid out as installed (the layout
# itself is package.install's), with stand-ins for systemctl and the program that note how
# they were called:
#   on SECONDS writes the delay the service reads, copies the autostart entry, enables
#   the service and restarts it in a running session; a bad delay changes nothing; off
#   takes both back; session starts the service (with this session's environment) or,
#   without a systemd user manager, the watcher itself with the saved delay.
#   idle_switch_test.sh SOURCE_DIR
set -u
linux_dir=$1/packaging/linux
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/root/usr/bin" "$work/root/usr/lib/systemd/user" "$work/root/usr/share/starquill"
cp "$linux_dir/starquill-idle" "$work/root/usr/bin/"
cp "$linux_dir/starquill-idle.service" "$work/root/usr/lib/systemd/user/"
cp "$linux_dir/starquill-idle.desktop" "$work/root/usr/share/starquill/"
switch=$work/root/usr/bin/starquill-idle
unit=$work/root/usr/lib/systemd/user/starquill-idle.service
[ -x "$switch" ] && [ -f "$unit" ] || fail "starquill-idle or its service is not installed"
# The service reads the file the switch writes, and passes the delay as one argument.
grep -qx 'EnvironmentFile=-%E/starquill/idle.conf' "$unit" || fail "the service does not read idle.conf"
grep -qx 'ExecStart=starquill --idle ${STARQUILL_IDLE_SECONDS}' "$unit" || fail "the service's command changed"
grep -qx 'WantedBy=graphical-session.target' "$unit" || fail "the service is not wanted by the graphical session"

mkdir -p "$work/bin"
cat >"$work/bin/systemctl" <<'STANDIN'
#!/bin/sh
echo "systemctl $*" >>"$CALLS"
[ -z "${NO_USER_MANAGER:-}" ]
STANDIN
printf '#!/bin/sh\necho "starquill $*" >>"$CALLS"\n' >"$work/bin/starquill"
chmod +x "$work/bin/systemctl" "$work/bin/starquill"
export PATH=$work/bin:$PATH CALLS=$work/calls HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
settings=$XDG_CONFIG_HOME/starquill/idle.conf
autostart=$XDG_CONFIG_HOME/autostart/starquill-idle.desktop

"$switch" on 120 >/dev/null || fail "on 120 failed"
[ "$(cat "$settings")" = STARQUILL_IDLE_SECONDS=120 ] || fail "on 120 wrote: $(cat "$settings")"
cmp -s "$autostart" "$work/root/usr/share/starquill/starquill-idle.desktop" || fail "no autostart entry"
grep -qx 'systemctl --user enable starquill-idle.service' "$CALLS" || fail "the service was not enabled"
grep -qx 'systemctl --user restart starquill-idle.service' "$CALLS" || fail "the running session's watcher kept its delay"

for bad in 0 86401 5s -1 +5 '' 0300 999999; do
  if "$switch" on "$bad" 2>"$work/err"; then fail "on '$bad' was taken"; fi
  grep -q 'is not a delay' "$work/err" || fail "on '$bad': $(cat "$work/err")"
  [ "$(cat "$settings")" = STARQUILL_IDLE_SECONDS=120 ] || fail "on '$bad' changed the delay"
done
"$switch" sometimes 2>/dev/null && fail "an unknown command was taken"

: >"$CALLS"
DISPLAY=:7 WAYLAND_DISPLAY= "$switch" session || fail "session failed"
grep -qx 'systemctl --user import-environment DISPLAY' "$CALLS" || fail "the session's environment was not passed: $(cat "$CALLS")"
grep -qx 'systemctl --user start starquill-idle.service' "$CALLS" || fail "the service was not started"
: >"$CALLS"
NO_USER_MANAGER=1 "$switch" session || fail "session without a user manager failed"
grep -qx 'starquill --idle 120' "$CALLS" || fail "without a user manager: $(cat "$CALLS")"

"$switch" off >/dev/null || fail "off failed"
[ ! -e "$autostart" ] || fail "off left the autostart entry"
grep -qx 'systemctl --user disable --now starquill-idle.service' "$CALLS" || fail "off did not disable the service"
"$switch" on >/dev/null && [ "$(cat "$settings")" = STARQUILL_IDLE_SECONDS=300 ] || fail "on without a delay is not 300 s"
echo PASS
