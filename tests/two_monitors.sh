#!/usr/bin/env bash
# Test fixture: runs a command on an X server with two monitors side by side, the
# primary 1024x768 at (0, 0) and a second one 800x600 at (1024, 0). Xvfb cannot show
# two monitors; Xorg with the dummy video driver can (RandR outputs DUMMY0..DUMMY15).
#   two_monitors.sh COMMAND [ARGS...]
# The command runs with DISPLAY and XAUTHORITY set, and XSERVER_PID naming the server's
# process (for benchmarks); its exit code is the script's.
# Exit code 77 (skipped) when not root or when Xorg or its dummy driver is missing.
# The server is always stopped and its files deleted at the end.
set -u

skip() { echo "SKIP: $*" >&2; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "Xorg with the dummy driver needs root"
command -v Xorg >/dev/null || skip "no Xorg (Debian: xserver-xorg-core)"
command -v xrandr >/dev/null || skip "no xrandr (Debian: x11-xserver-utils)"
ls /usr/lib/xorg/modules/drivers/dummy_drv.so >/dev/null 2>&1 ||
  skip "no dummy video driver (Debian: xserver-xorg-video-dummy)"
[ $# -ge 1 ] || { echo "usage: two_monitors.sh COMMAND [ARGS...]" >&2; exit 2; }

work=$(mktemp -d)
xorg_pid=
cleanup() {
  if [ -n "$xorg_pid" ]; then
    kill "$xorg_pid" 2>/dev/null
    wait "$xorg_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

cat >"$work/xorg.conf" <<'CONF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3200 1200
  EndSubSection
EndSection
CONF

# Only clients that know the cookie may connect; the server reads it from the file
# whatever display number it gets.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
touch "$work/server.auth" "$work/client.auth"
xauth -q -f "$work/server.auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie" || exit 1

# -displayfd: the server takes a free display number itself and writes it when ready,
# so that tests running at the same time never meet on one number.
Xorg -displayfd 3 -config "$work/xorg.conf" -auth "$work/server.auth" -noreset -nolisten tcp \
  -logfile "$work/xorg.log" 3>"$work/display" >"$work/xorg.out" 2>&1 &
xorg_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xorg_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "two_monitors.sh: Xorg did not start:" >&2
  grep -E '\(EE\)' "$work/xorg.log" >&2 2>/dev/null || tail -5 "$work/xorg.out" >&2
  exit 1
fi
export DISPLAY=:$(head -n1 "$work/display") XSERVER_PID=$xorg_pid
export XAUTHORITY=$work/client.auth
xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie" || exit 1

# DUMMY0 starts at 1024x768 and is the primary; DUMMY1 gets 800x600 to its right.
xrandr --newmode 800x600_d 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync &&
  xrandr --addmode DUMMY1 800x600_d &&
  xrandr --output DUMMY0 --primary --output DUMMY1 --mode 800x600_d --pos 1024x0 ||
  { echo "two_monitors.sh: xrandr could not set up the second monitor" >&2; exit 1; }
# One full query makes the server probe its outputs again: clients that read only the
# current configuration (Wine) see both monitors from then on.
xrandr --query >/dev/null || exit 1

"$@"
