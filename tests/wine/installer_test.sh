#!/usr/bin/env bash
# The x86-64 installer of dist/ (scripts/package.sh) in a fresh Wine prefix: a silent
# install puts starquill.scr into the system folder and the Apps & features entry into
# the registry; the installed saver runs full screen and opens its settings; /CURRENT
# makes it the current screen saver; a silent uninstall removes the file and the entry,
# gives back the previous screen saver and keeps the user's settings; clicked through
# with its default choices, the installer makes Starquill the current screen saver.
source "$(dirname "$0")/harness.sh"
# Before any prefix or server is made: without the artifacts there is nothing to test.
setup=${SQ_DIST_DIR:?}/starquill-${SQ_VERSION:?}-windows-x86-64-setup.exe
zip=$SQ_DIST_DIR/starquill-$SQ_VERSION-windows-x86-64.zip
[ -f "$setup" ] && [ -f "$zip" ] || sq_die "no installer or zip in $SQ_DIST_DIR: run scripts/package.sh"
sq_begin

installed='C:\windows\system32\starquill.scr'
installedFile=$WINEPREFIX/drive_c/windows/system32/starquill.scr
uninstaller='C:\Program Files\Starquill\uninstall.exe'
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Starquill'
desktop='HKCU\Control Panel\Desktop'
product='HKCU\Software\Miravane\Starquill'
config="$product\\Config"
screenPixels=$((1024 * 768))

# One value as reg.exe shows it: "TYPE DATA", or nothing.
value() {
  sq_reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^    $2    \(REG_[A-Z_]*\)    \(.*\)$/\1 \2/p"
}

# The user's own screen saver and settings: a scene of background only, so the saver's
# first frame is known.
sq_reg add "$desktop" /v SCRNSAVE.EXE /t REG_SZ /d 'C:\windows\system32\other.scr' /f >/dev/null
sq_reg add "$desktop" /v ScreenSaveActive /t REG_SZ /d 0 /f >/dev/null
sq_reg add "$config" /v NumStars /t REG_SZ /d -1 /f >/dev/null
sq_reg add "$config" /v FlyingChars /t REG_SZ /d -1 /f >/dev/null

echo "--- a silent install: the saver in the system folder, the entry, no other change"
sq_wine "$setup" /S || sq_fail "silent install: exit code $?"
cmp -s "$installedFile" <(unzip -p "$zip" starquill.scr) ||
  sq_fail "the installed starquill.scr is missing or differs from the zip's"
sq_expect_eq "Apps & features entry" "REG_SZ Starquill
REG_SZ $SQ_VERSION
REG_SZ Miravane
REG_SZ $installed
REG_SZ \"$uninstaller\"" "$(for name in DisplayName DisplayVersion Publisher DisplayIcon UninstallString; do
  value "$entry" "$name"; done)"
size=$(value "$entry" EstimatedSize)
scrKilobytes=$(($(stat -c %s "$installedFile") / 1024))
[[ $size =~ ^REG_DWORD\ 0x[0-9a-f]+$ ]] && [ $((${size#REG_DWORD })) -ge "$scrKilobytes" ] ||
  sq_fail "EstimatedSize '$size' is not a DWORD of at least $scrKilobytes"
# Wine's own list of installed programs reads the entry as Apps & features does.
sq_wine uninstaller --list | tr -d '\r' | grep -qx '.*|||Starquill' ||
  sq_fail "Starquill is not in the list of installed programs: $(sq_wine uninstaller --list)"
sq_expect_eq "screen saver after a silent install" "REG_SZ C:\\windows\\system32\\other.scr" \
  "$(value "$desktop" SCRNSAVE.EXE)"

echo "--- the installed saver runs full screen and a key ends it"
xdotool mousemove 300 200
SQ_TIMEOUT=60 sq_start "$installed" /s
shown=
for _ in $(seq 60); do
  [ "$(sq_wine "$SQ_PROBES/display_probe.exe" screen | sed -n 2p)" = "000080 $screenPixels" ] && shown=1 && break
  sleep 0.25
done
[ -n "$shown" ] || sq_fail "the installed saver did not cover the screen with the stored background"
xdotool key a
wait "$SQ_PID" || sq_fail "the installed saver ended with exit code $? after a key"

echo "--- the installed saver opens its settings"
sq_start "$installed" /c
dialog=
for _ in $(seq 60); do
  dialog=$(xdotool search --onlyvisible --name '^Starquillの設定$' 2>/dev/null | head -n1)
  [ -n "$dialog" ] && break
  sleep 0.25
done
[ -n "$dialog" ] || sq_fail "/c showed no settings dialog"
sleep 0.5
xdotool key Escape
wait "$SQ_PID" || sq_fail "the settings dialog ended with exit code $?"

echo "--- /CURRENT makes it the current screen saver, once more over the installed one"
for run in first again; do
  sq_wine "$setup" /S /CURRENT || sq_fail "install with /CURRENT ($run): exit code $?"
done
sq_expect_eq "current screen saver" "REG_SZ $installed
REG_SZ 1" "$(value "$desktop" SCRNSAVE.EXE; value "$desktop" ScreenSaveActive)"

echo "--- a silent uninstall"
# The uninstaller runs on from a copy of itself: wait for its work to show.
sq_wine "$uninstaller" /S || sq_fail "silent uninstall: exit code $?"
for _ in $(seq 120); do
  [ -e "$installedFile" ] || sq_reg query "$entry" >/dev/null 2>&1 || break
  sleep 0.25
done
[ -e "$installedFile" ] && sq_fail "the uninstall left $installed"
sq_reg query "$entry" >/dev/null 2>&1 && sq_fail "the uninstall left the Apps & features entry"
[ -e "$WINEPREFIX/drive_c/Program Files/Starquill" ] && sq_fail "the uninstall left its folder"
sq_wine uninstaller --list | grep -q 'Starquill' && sq_fail "Starquill is still in the list of installed programs"
sq_expect_eq "screen saver given back" "REG_SZ C:\\windows\\system32\\other.scr
REG_SZ 0" "$(value "$desktop" SCRNSAVE.EXE; value "$desktop" ScreenSaveActive)"
sq_expect_eq "settings kept" "REG_SZ -1
REG_SZ -1" "$(value "$config" NumStars; value "$config" FlyingChars)"
sq_expect_eq "nothing of the installer's left under the product key" "" \
  "$(sq_reg query "$product" 2>/dev/null | tr -d '\r' | grep REG_)"

echo "--- an uninstall after the user chose another screen saver leaves that one"
sq_wine "$setup" /S /CURRENT || sq_fail "install with /CURRENT: exit code $?"
sq_reg add "$desktop" /v SCRNSAVE.EXE /t REG_SZ /d 'C:\windows\system32\mine.scr' /f >/dev/null
sq_wine "$uninstaller" /S || sq_fail "silent uninstall: exit code $?"
for _ in $(seq 120); do
  sq_reg query "$entry" >/dev/null 2>&1 || break
  sleep 0.25
done
sq_expect_eq "the user's later choice" "REG_SZ C:\\windows\\system32\\mine.scr" "$(value "$desktop" SCRNSAVE.EXE)"
sq_expect_eq "nothing of the installer's left after the second uninstall" "" \
  "$(sq_reg query "$product" 2>/dev/null | tr -d '\r' | grep REG_)"

echo "--- an install as a user clicks through it: Starquill becomes the current screen saver"
sq_reg add "$desktop" /v SCRNSAVE.EXE /t REG_SZ /d 'C:\windows\system32\other.scr' /f >/dev/null
# The installer speaks the user's language too: this one is English (its window's title).
LC_MESSAGES=en_US.UTF-8 SQ_TIMEOUT=60 sq_start "$setup"
# Returns when the installer's window shows, after focusing it.
focus_setup() {
  local window
  for _ in $(seq 80); do
    window=$(xdotool search --onlyvisible --name '^Starquill Setup' 2>/dev/null | head -n1)
    [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null && return 0
    sleep 0.25
  done
  sq_fail "no installer window to $1"
  return 1
}
# The components page's default button installs; the last page's closes.
if focus_setup "install"; then
  sleep 0.5
  xdotool key Return
  for _ in $(seq 80); do
    [ "$(value "$desktop" SCRNSAVE.EXE)" = "REG_SZ $installed" ] && [ -e "$installedFile" ] && break
    sleep 0.25
  done
  sq_expect_eq "current screen saver after the default choices" "REG_SZ $installed" "$(value "$desktop" SCRNSAVE.EXE)"
  focus_setup "close" && { sleep 0.5; xdotool key Return; }
fi
wait "$SQ_PID" || sq_fail "the installer ended with exit code $?"
