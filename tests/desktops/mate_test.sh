#!/usr/bin/env bash
# The saver as MATE's screen saver runs it: mate-screensaver 1.26 on an Xvfb of the
# test's own and a private session bus, set to the one theme "screensavers-starquill".
# What it runs is what the package ships: the build tree is installed (cmake --install,
# prefix /usr) into a folder of the test's, which a private mount namespace lays over
# /usr, since mate-screensaver runs programs only from its own folders
# (/usr/libexec/xscreensaver among them). Once activated, the screen shows the scene; a
# key deactivates it, no starquill process is left, and the saver wrote nothing to
# stderr in the reduced environment mate-screensaver gives it (no XDG_RUNTIME_DIR).
#   mate_test.sh BUILD_DIR
# Exit code 77 (skipped) when mate-screensaver or Xvfb is missing, or no mount
# namespace can be made.
set -u
build_dir=$1
desktop=mate

# Into a mount namespace of its own first, where /usr can be laid over.
if [ -z "${STARQUILL_MATE_NAMESPACE:-}" ]; then
  command -v mate-screensaver >/dev/null || { echo "SKIP (mate): no mate-screensaver (scripts/install-deps.sh installs it)" >&2; exit 77; }
  unshare --mount --propagation private true 2>/dev/null ||
    { echo "SKIP (mate): cannot make a mount namespace (unshare --mount) to lay the package over /usr" >&2; exit 77; }
  STARQUILL_MATE_NAMESPACE=1 exec unshare --mount --propagation private "$0" "$@"
fi

work=$(mktemp -d)
source "$(cd "$(dirname "$0")" && pwd)/desktop.sh"
source "$here/../xvfb.sh"
saver_pid=
xvfb_pid= daemon_pid=
cleanup() {
  stop_input
  for pid in $daemon_pid $xvfb_pid; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  stop_desktop_buses
  umount /usr 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for tool in Xvfb xdotool import mate-screensaver-command gsettings; do
  command -v "$tool" >/dev/null || skip "no $tool (scripts/install-deps.sh installs it)"
done

# The installed tree, over /usr. Its program is this build's, which the tests build with
# the sanitizers; the reduced environment would drop the tests' sanitizer options, so
# the program in the tree is a script that sets them and runs the build's program.
root=$work/root
DESTDIR=$root cmake --install "$build_dir" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$work/install.log")"
[ -f "$root/usr/share/applications/screensavers/starquill.desktop" ] || fail "the package has no theme entry"
mv "$root/usr/bin/starquill" "$work/starquill"
printf '#!/bin/sh\nLSAN_OPTIONS="suppressions=%s:print_suppressions=0" exec "%s" "$@"\n' \
  "$here/../qt/lsan.supp" "$work/starquill" >"$root/usr/bin/starquill"
chmod 755 "$root/usr/bin/starquill"
mount -t overlay overlay -o "lowerdir=$root/usr:/usr" /usr 2>"$work/mount.err" ||
  skip "cannot lay the package over /usr (overlay mount): $(cat "$work/mount.err")"

start_xvfb "$work" -screen 0 1024x768x24 || skip "Xvfb did not start"
start_session_bus || skip "no D-Bus session bus (dbus-daemon)"
# A user of the test's own: its settings (read from ~/.config, as the saver gets no
# XDG_CONFIG_HOME) and mate-screensaver's, in dconf below the same home.
export HOME=$work/home XDG_CURRENT_DESKTOP=MATE GSETTINGS_BACKEND=keyfile
unset XDG_CONFIG_HOME XDG_RUNTIME_DIR WAYLAND_DISPLAY
mkdir -p "$HOME/.config/Miravane"
printf '[Config]\nBackColor=%d\nMessageShow=0\nShowFPS=0\n' $((0x336699)) >"$HOME/.config/Miravane/Starquill.ini"
gsettings set org.mate.screensaver mode "'single'" &&
  gsettings set org.mate.screensaver themes "['screensavers-starquill']" &&
  gsettings set org.mate.screensaver lock-enabled false &&
  gsettings set org.mate.screensaver idle-activation-enabled false || fail "gsettings could not set mate-screensaver's settings"

# --debug: the log then has what the saver writes, as "command output: ...".
mate-screensaver --no-daemon --debug >"$work/daemon.log" 2>&1 &
daemon_pid=$!
for _ in $(seq 50); do mate-screensaver-command --query >/dev/null 2>&1 && break; sleep 0.2; done
mate-screensaver-command --query >/dev/null 2>&1 || { tail -5 "$work/daemon.log" >&2; skip "mate-screensaver did not start"; }

# The saver processes mate-screensaver started (one per monitor).
savers() { pgrep -P "$daemon_pid" -x starquill; }
screen_colors() { import -window root -depth 8 "$work/shot.ppm" 2>/dev/null && colors "$work/shot.ppm"; }

case_shows_the_scene_until_a_key() {
  mate-screensaver-command --activate >/dev/null || fail "mate-screensaver-command --activate failed"
  local out=
  for _ in $(seq 50); do
    out=$(screen_colors) && scene "$out" && break
    sleep 0.2
  done
  scene "$out" || fail "no scene on the screen: $(echo "$out" | head -3 | tr "\n" " "); $(grep -i job "$work/daemon.log" | tail -3)"
  [ -n "$(savers)" ] || fail "no starquill process under mate-screensaver"
  xdotool key x
  for _ in $(seq 50); do
    mate-screensaver-command --query 2>/dev/null | grep -q 'is inactive' && [ -z "$(savers)" ] && break
    sleep 0.1
  done
  mate-screensaver-command --query 2>/dev/null | grep -q 'is inactive' || fail "a key did not deactivate the screen saver"
  [ -z "$(savers)" ] || fail "starquill still runs after the screen saver ended: $(savers)"
  ! grep 'command output:' "$work/daemon.log" >&2 || fail "the saver wrote to stderr"
}

run_case shows_the_scene_until_a_key
finish
