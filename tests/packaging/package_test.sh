#!/usr/bin/env bash
# Tests of what Starquill installs and ships, one case per run:
#   package_test.sh icon SOURCE_DIR          the icon script redraws the committed icons
#   package_test.sh install BUILD_DIR        `cmake --install` of a build tree
#   package_test.sh deb DEB VERSION          the Debian package of scripts/package.sh
#   package_test.sh zips DIST_DIR VERSION    the Windows zips of scripts/package.sh
set -u
case_name=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL ($case_name): $*" >&2; failures=$((failures + 1)); }
expect_eq() {
  [ "$2" = "$3" ] && return
  fail "$1"
  diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /' >&2
}
finish() {
  [ "$failures" -eq 0 ] && echo PASS && exit 0
  echo "FAILED ($failures checks)" >&2
  exit 1
}

# Every file and link below a root, relative and sorted; links as "path -> target".
tree_of() {
  (cd "$1" && find . \( -type f -o -type l \) -printf '%P' \( -type l -printf ' -> %l' -o -true \) -printf '\n' | sort)
}

# A Windows program's machine (PE header, at the offset stored at 0x3c, plus 4), in hex.
pe_machine() {
  [ "$(head -c 2 "$1")" = MZ ] || { echo "not a program"; return; }
  od -An -tx2 -j $(($(od -An -tu4 -j 60 -N 4 "$1") + 4)) -N 2 "$1" | tr -d ' '
}

# The files of an installation below PREFIX, the same for `cmake --install` and the package.
expected_tree() {
  sed "s|^|$1/|" <<'FILES' | sed 's|^/||'
bin/starquill
bin/starquill-idle
lib/systemd/user/starquill-idle.service
libexec/xscreensaver/starquill -> ../../bin/starquill
libexec/xsecurelock/saver_starquill
share/applications/screensavers/starquill.desktop
share/applications/starquill.desktop
share/doc/starquill/changelog.gz
share/doc/starquill/copyright
share/icons/hicolor/128x128/apps/starquill.png
share/icons/hicolor/256x256/apps/starquill.png
share/icons/hicolor/48x48/apps/starquill.png
share/man/man1/starquill-idle.1.gz
share/man/man6/starquill.6.gz
share/starquill/starquill-idle.desktop
share/xscreensaver/config/starquill.xml
FILES
}

# The idle watcher's service as written for PREFIX, found at UNIT: the program by its
# full path, a reload that keeps the watcher running (the user manager's tests in
# tests/idle run it).
check_unit() {
  local unit=$1 prefix=$2 line
  [ -f "$unit" ] || { fail "no service at $unit"; return; }
  for line in "ExecStart=$prefix/bin/starquill --idle \${STARQUILL_IDLE_SECONDS}" 'Type=exec' \
    'ExecReload=/bin/kill -HUP $MAINPID' 'EnvironmentFile=-%E/starquill/idle.conf' 'WantedBy=graphical-session.target'; do
    grep -qxF "$line" "$unit" || fail "the service lacks $line"
  done
}

# The data files of an installed tree at ROOT/PREFIX: the desktop entry, the
# xscreensaver description, the manual pages and the icons' sizes.
check_data() {
  local share=$1/share
  # Hints and warnings count too: the entry should pass without remarks.
  if ! desktop-file-validate "$share/applications/starquill.desktop" >"$work/validate" 2>&1 || [ -s "$work/validate" ]; then
    fail "desktop-file-validate: $(cat "$work/validate")"
  fi
  grep -qx 'Exec=starquill /c' "$share/applications/starquill.desktop" ||
    fail "the desktop entry does not open the settings dialog"
  # The screen savers' theme entry: the saver drawn into their window, found as a theme.
  local theme=$share/applications/screensavers/starquill.desktop
  # Screensaver is a category no menu shows, which the validator hints at, and nothing else.
  if ! desktop-file-validate "$theme" >"$work/validate" 2>&1 ||
    grep -v 'hint: .*"Screensaver;".*registered main category' "$work/validate" | grep -q .; then
    fail "desktop-file-validate (theme entry): $(cat "$work/validate")"
  fi
  for line in 'Exec=starquill -root' 'TryExec=starquill' 'Categories=Screensaver;'; do
    grep -qxF "$line" "$theme" || fail "the theme entry lacks $line"
  done
  for key in 'Name[ja]' 'Comment[ja]'; do
    awk -F= -v key="$key" '$1 == key && $2 ~ /[^ -~]/ { found = 1 } END { exit !found }' \
      "$share/applications/starquill.desktop" || fail "the desktop entry has no Japanese $key"
  done
  python3 -c 'import sys, xml.dom.minidom as m; d = m.parse(sys.argv[1]).documentElement
assert d.tagName == "screensaver" and d.getAttribute("name") == "starquill", d.toxml()' \
    "$share/xscreensaver/config/starquill.xml" 2>"$work/xml" || fail "xscreensaver description: $(cat "$work/xml")"
  # groff warns about every macro or escape it cannot read.
  local page
  for page in man6/starquill.6.gz man1/starquill-idle.1.gz; do
    zcat "$share/man/$page" | groff -man -ww -z 2>"$work/man" || fail "$page: groff failed"
    [ -s "$work/man" ] && fail "$page: $(cat "$work/man")"
    zcat "$share/man/$page" | grep -q '@' && fail "$page: an unreplaced @VARIABLE@"
  done
  # Every command of the switch has its entry in its manual page.
  local command
  for command in $("$1/bin/starquill-idle" 2>&1 | sed -n 's/^usage: starquill-idle //p' | tr -d '[]|' | tr ' ' '\n' |
    grep -x '[a-z]*'); do
    zcat "$share/man/man1/starquill-idle.1.gz" | grep -qE "^\.BR? $command( |$)" || fail "starquill-idle.1: no entry for $command"
  done
  # Every option the program's usage lists has its entry in the manual page.
  local option
  for option in $("$1/bin/starquill" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    zcat "$share/man/man6/starquill.6.gz" | grep -qF -- "${option//-/\\-}" ||
      fail "manual page: no entry for $option"
  done
  local size
  for size in 48 128 256; do
    expect_eq "icon $size" "PNG ${size}x$size" \
      "$(identify -format '%m %wx%h' "$share/icons/hicolor/${size}x$size/apps/starquill.png" 2>&1)"
  done
}

# xsecurelock's saver module below ROOT runs the program of the installed PREFIX, as
# the hack xscreensaver would run in the window xsecurelock names.
check_lock_saver() {
  local module=$1$2/libexec/xsecurelock/saver_starquill
  [ -x "$module" ] || { fail "no executable xsecurelock module"; return; }
  expect_eq "xsecurelock module" "#!/bin/sh
exec '$2/bin/starquill' -root" "$(cat "$module")"
  sh -n "$module" || fail "the xsecurelock module is no shell script"
}

case $case_name in
  icon)
    source_dir=$1
    python3 "$source_dir/assets/make_icon.py" "$work" || fail "make_icon.py failed"
    for file in starquill.ico starquill-48.png starquill-128.png starquill-256.png; do
      cmp -s "$work/$file" "$source_dir/assets/icon/$file" ||
        fail "assets/icon/$file is not what assets/make_icon.py draws: run it and commit the result"
    done
    ;;

  install)
    # The default prefix, below a DESTDIR of the test's own.
    build_dir=$1
    DESTDIR=$work/root cmake --install "$build_dir" --prefix /usr/local >"$work/install.log" 2>&1 ||
      fail "cmake --install: $(cat "$work/install.log")"
    expect_eq "installed files" "$(expected_tree usr/local)" "$(tree_of "$work/root")"
    [ "$(readlink -f "$work/root/usr/local/libexec/xscreensaver/starquill")" = "$work/root/usr/local/bin/starquill" ] ||
      fail "the xscreensaver link does not lead to the program"
    check_lock_saver "$work/root" /usr/local
    check_data "$work/root/usr/local"
    check_unit "$work/root/usr/local/lib/systemd/user/starquill-idle.service" /usr/local
    # A prefix in the user's home: the service where the user manager looks there.
    home_prefix=$work/home/.local
    cmake --install "$build_dir" --prefix "$home_prefix" >"$work/install.log" 2>&1 ||
      fail "cmake --install to a home prefix: $(cat "$work/install.log")"
    check_unit "$home_prefix/share/systemd/user/starquill-idle.service" "$home_prefix"
    ;;

  deb)
    deb=$1 version=$2
    [ -f "$deb" ] || { fail "no $deb: run scripts/package.sh"; finish; }
    # The file list (dpkg-deb lists directories too: files and links only).
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
      sort >"$work/contents"
    expect_eq "package contents" "$(expected_tree usr)" "$(cat "$work/contents")"
    expect_eq "control fields" "starquill
$version
amd64
x11
fonts-ipafont-gothic" "$(for field in Package Version Architecture Section Recommends; do dpkg-deb -f "$deb" "$field"; done)"
    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in qt6-qpa-plugins qt6-wayland libqt6gui6 libqt6widgets6 libc6; do
      grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
    done
    # Lintian: no error (warnings and notes are shown, not failed).
    lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
    grep -v '^running with root' "$work/lintian" | sed 's/^/  lintian: /'
    grep -q '^E: ' "$work/lintian" && fail "lintian reports errors"

    # Unpacked into a root of its own, the program (through xscreensaver's link too)
    # renders a frame with the default settings: dark blue sky, and stars.
    dpkg -x "$deb" "$work/root" || fail "dpkg -x"
    changelog_version=$(zcat "$work/root/usr/share/doc/starquill/changelog.gz" | sed -n '1s/^starquill (\([^)]*\)).*/\1/p')
    expect_eq "the changelog's latest version" "$version" "$changelog_version"
    check_data "$work/root/usr"
    check_unit "$work/root/usr/lib/systemd/user/starquill-idle.service" /usr
    check_lock_saver "$work/root" /usr
    export XDG_CONFIG_HOME=$work/config
    for program in usr/bin/starquill usr/libexec/xscreensaver/starquill; do
      frame=$work/frame.png
      rm -f "$frame"
      env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/$program" --render "$frame" --size 320x240 --tick 5000 --seed 7 \
        >"$work/render.log" 2>&1 || fail "$program --render: $(cat "$work/render.log")"
      expect_eq "$program: frame size" "PNG 320x240" "$(identify -format '%m %wx%h' "$frame" 2>&1)"
      sky=$(convert "$frame" -depth 8 txt:- 2>/dev/null | grep -c '#000080')
      [ "$sky" -gt $((320 * 240 / 2)) ] && [ "$sky" -lt $((320 * 240)) ] ||
        fail "$program: $sky of $((320 * 240)) pixels show the default sky: expected most, not all"
    done
    ;;

  zips)
    dist=$1 version=$2
    for arch in x86-64 i686; do
      zip=$dist/starquill-$version-windows-$arch.zip
      [ -f "$zip" ] || { fail "no $zip: run scripts/package.sh"; continue; }
      expect_eq "$arch zip contents" "README.txt
starquill.scr" "$(unzip -Z1 "$zip" | sort)"
      unzip -p "$zip" README.txt >"$work/readme"
      grep -q "^Starquill $version for Windows ($arch)"$'\r'"\$" "$work/readme" || fail "$arch read-me: no title line"
      grep -qv $'\r$' "$work/readme" && fail "$arch read-me: a line without a Windows line end"
      grep -q '@' "$work/readme" && fail "$arch read-me: an unreplaced @VARIABLE@"
      unzip -p "$zip" starquill.scr >"$work/scr"
      setup=$dist/starquill-$version-windows-$arch-setup.exe
      [ -f "$setup" ] || { fail "no $arch installer"; continue; }
      machine=$([ "$arch" = x86-64 ] && echo 8664 || echo 014c)
      expect_eq "$arch program and installer machine" "$machine $machine" "$(pe_machine "$work/scr") $(pe_machine "$setup")"
      # Statically linked: the program needs no DLL that Windows does not bring.
      tools=$([ "$arch" = x86-64 ] && echo x86_64 || echo i686)-w64-mingw32
      imports=$("$tools-objdump" -p "$work/scr" | sed -n 's/^\tDLL Name: //p')
      [ -n "$imports" ] || fail "$arch program: no imports read"
      grep -iE 'libstdc|libgcc|libwinpthread|^lib' <<<"$imports" && fail "$arch program needs MinGW's DLLs"
    done
    ;;

  *)
    echo "usage: package_test.sh icon|install|deb|zips ..." >&2
    exit 2
    ;;
esac
finish
