#!/usr/bin/env bash
# Test harness for the Windows build under Wine, shared by the tests in this folder.
#
#   harness.sh make-template DIR   make a fresh Wine prefix in DIR (once per test run)
#   harness.sh clean-work DIR      stop what tests left running below DIR, delete DIR
#
# A test script sources this file and calls sq_begin, which copies the template prefix,
# starts a private Xvfb and a wineserver, and cleans all of it up when the script exits.
# Then it runs programs with sq_wine / sq_run_scr and checks their output.
#
# Environment (set by tests/wine/CMakeLists.txt for CTest):
#   SQ_WIN64_DIR      build tree of the x86-64 Windows build (starquill.scr, probes)
#   SQ_WINE_TEMPLATE  the template prefix made by make-template
#   SQ_WINE_WORK      scratch folder for the per-test prefixes
#   SQ_WINE64, SQ_WINESERVER   the Wine loader and server (default /usr/lib/wine/...)
#   SQ_SCREEN         Xvfb screen geometry, default 1024x768x24
#   SQ_USE_DISPLAY=1  run on the X server DISPLAY names (tests/two_monitors.sh) instead
#                     of an Xvfb of the test's own
#   SQ_KEEP=1         keep the test's folder (prefix, logs) for inspection
#
# Helpers for test scripts:
#   sq_wine PROGRAM ARGS...   run a Windows program, wait, return its exit code
#   sq_start PROGRAM ARGS...  run one in the background; SQ_PID is the job to wait for
#                             (`wait "$SQ_PID"` gives its exit code, or 124 on timeout)
#   sq_reg ARGS...            wine's reg.exe (add, query, delete) on the test prefix
#   sq_expect_eq NAME EXPECTED ACTUAL   compare two texts, report a difference
#   sq_fail MESSAGE           report a failure; the script ends non-zero at exit
#   SQ_SCR, SQ_PROBES         paths of starquill.scr and of the probe folder
set -uo pipefail

SQ_WINE64=${SQ_WINE64:-/usr/lib/wine/wine64}
SQ_WINESERVER=${SQ_WINESERVER:-/usr/lib/wine/wineserver}
SQ_TIMEOUT=${SQ_TIMEOUT:-30}

# Wine reads and writes command lines and console output in the Unix locale's
# character set: UTF-8 here, whatever the caller's locale. Its user's UI language
# (GetUserDefaultUILanguage) follows LC_MESSAGES alone, which leaves the code page and
# the system locale as C.UTF-8 makes them: Japanese unless a test asks for another
# (SQ_UI_LOCALE=en_US.UTF-8). Both locales must exist (scripts/install-deps.sh).
while read -r variable; do unset "$variable"; done < <(env | sed -n 's/^\(LC_[A-Z_]*\|LANGUAGE\)=.*/\1/p')
export LANG=C.UTF-8 LC_CTYPE=C.UTF-8 LC_MESSAGES=${SQ_UI_LOCALE:-ja_JP.UTF-8}
export WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}

sq_die() {
  echo "FATAL: $*" >&2
  exit 1
}

sq_check_build() {
  [ -n "${SQ_WIN64_DIR:-}" ] || sq_die "SQ_WIN64_DIR is not set"
  SQ_SCR=$SQ_WIN64_DIR/platform/win32/starquill.scr
  SQ_PROBES=$SQ_WIN64_DIR/tests/wine/probes
  [ -f "$SQ_SCR" ] || sq_die "no $SQ_SCR: build the win64 preset first (cmake --build --preset win64)"
  [ -f "$SQ_PROBES/registry_probe.exe" ] ||
    sq_die "no probes in $SQ_PROBES: build the win64 preset with STARQUILL_WINE_PROBES=ON"
}

sq_make_template() {
  local dir=$1
  [ -x "$SQ_WINE64" ] || sq_die "no Wine loader at $SQ_WINE64"
  # Without the Windows build every test would fail after a long set-up: say so now.
  [ -z "${SQ_WIN64_DIR+set}" ] || sq_check_build
  local log=$dir.log
  mkdir -p "$(dirname "$dir")"
  # A first start of Wine on a loaded machine has failed once in a while: one more try,
  # from scratch, before giving up with what Wine said.
  local _try
  for _try in 1 2; do
    rm -rf "$dir"
    (
      export WINEPREFIX=$dir
      unset DISPLAY
      "$SQ_WINE64" wineboot -i || exit 1
      # Without a window manager a full-screen window would stall on destruction.
      "$SQ_WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f || exit 1
      # Wine has no Windows fonts here: map the faces the program asks for to IPA fonts.
      local face
      for face in 'Tahoma=IPAPGothic' 'ＭＳ Ｐゴシック=IPAPGothic' 'ＭＳ ゴシック=IPAGothic'; do
        "$SQ_WINE64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%=*}" /t REG_SZ \
          /d "${face#*=}" /f || exit 1
      done
      "$SQ_WINESERVER" -w
    ) >"$log" 2>&1 && return 0
    WINEPREFIX=$dir "$SQ_WINESERVER" -k >/dev/null 2>&1
    echo "harness.sh: making the Wine prefix failed (try $_try); Wine said:" >&2
    grep -v '^[0-9a-f]*:fixme:' "$log" | tail -n 15 >&2
  done
  sq_die "could not make the Wine prefix $dir"
}

# --- Per test -------------------------------------------------------------------------

SQ_FAILURES=0

sq_fail() {
  echo "FAIL: $*" >&2
  SQ_FAILURES=$((SQ_FAILURES + 1))
}

# The saver started with sq_start: still running a second later, or ended with code 0.
expect_running() {
  sleep 1
  kill -0 "$SQ_PID" 2>/dev/null || sq_fail "$1 ended the saver"
}
expect_exit_0() {
  wait "$SQ_PID"
  local status=$?
  [ "$status" -eq 0 ] || sq_fail "$1: exit code $status (124: it did not end)"
}

sq_expect_eq() {
  local name=$1 expected=$2 actual=$3
  if [ "$expected" != "$actual" ]; then
    sq_fail "$name"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | sed 's/^/    /' >&2
  fi
}

# Stops the wineserver and the Xvfb of one test folder.
sq_stop_test_dir() {
  local dir=$1
  if [ -d "$dir/prefix" ]; then
    WINEPREFIX=$dir/prefix "$SQ_WINESERVER" -k >/dev/null 2>&1
    WINEPREFIX=$dir/prefix "$SQ_WINESERVER" -w >/dev/null 2>&1
  fi
  if [ -s "$dir/xvfb.pid" ]; then
    local pid
    pid=$(cat "$dir/xvfb.pid")
    # Only the Xvfb this harness started, not a process that reused the number.
    if [ "$(ps -o comm= -p "$pid" 2>/dev/null)" = Xvfb ]; then
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    fi
  fi
}

sq_end() {
  local status=$?
  if [ -n "${SQ_TEST_DIR:-}" ]; then
    sq_stop_test_dir "$SQ_TEST_DIR"
    if [ "${SQ_KEEP:-0}" = 1 ]; then
      echo "kept $SQ_TEST_DIR" >&2
    else
      rm -rf "$SQ_TEST_DIR"
    fi
  fi
  if [ "$status" -eq 0 ] && [ "$SQ_FAILURES" -gt 0 ]; then status=1; fi
  [ "$status" -eq 0 ] && echo "PASS" || echo "FAILED ($SQ_FAILURES checks)" >&2
  exit "$status"
}

sq_begin() {
  sq_check_build
  [ -d "${SQ_WINE_TEMPLATE:-}" ] || sq_die "no template prefix at '${SQ_WINE_TEMPLATE:-}'"
  mkdir -p "${SQ_WINE_WORK:?}"

  SQ_TEST_DIR=$(mktemp -d "$SQ_WINE_WORK/test.XXXXXX")
  trap sq_end EXIT
  trap 'exit 130' INT TERM

  export WINEPREFIX=$SQ_TEST_DIR/prefix
  cp -a "$SQ_WINE_TEMPLATE" "$WINEPREFIX" || sq_die "could not copy the template prefix"

  if [ "${SQ_USE_DISPLAY:-0}" = 1 ]; then
    [ -n "${DISPLAY:-}" ] || sq_die "SQ_USE_DISPLAY=1 without a DISPLAY"
  else
    sq_start_xvfb
  fi

  # A running server makes each Wine program start in a fraction of a second. It
  # stays a minute after its last client, so a test killed from outside leaves none.
  "$SQ_WINESERVER" -p60 >/dev/null 2>&1 &
}

# A display of the test's own; Xvfb picks a free number and writes it when ready.
sq_start_xvfb() {
  local displayFile=$SQ_TEST_DIR/display
  Xvfb -displayfd 3 -screen 0 "${SQ_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
    3>"$displayFile" >"$SQ_TEST_DIR/xvfb.log" 2>&1 &
  SQ_XVFB_PID=$!
  echo "$SQ_XVFB_PID" >"$SQ_TEST_DIR/xvfb.pid"
  local waited=0
  until [ -s "$displayFile" ]; do
    kill -0 "$SQ_XVFB_PID" 2>/dev/null || sq_die "Xvfb did not start: $(cat "$SQ_TEST_DIR/xvfb.log")"
    [ "$waited" -lt 100 ] || sq_die "Xvfb did not report a display"
    sleep 0.1
    waited=$((waited + 1))
  done
  export DISPLAY=:$(head -n1 "$displayFile")
}

# Runs a Windows program under the test's prefix; its exit code is the function's.
sq_wine() {
  timeout -k 5 "$SQ_TIMEOUT" "$SQ_WINE64" "$@"
}

sq_start() {
  sq_wine "$@" &
  SQ_PID=$!
}

sq_reg() {
  sq_wine reg "$@"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  case "${1:-}" in
    make-template)
      [ $# -eq 2 ] || sq_die "usage: harness.sh make-template DIR"
      sq_make_template "$2"
      echo "template ready"
      ;;
    clean-work)
      [ $# -eq 2 ] || sq_die "usage: harness.sh clean-work DIR"
      for testDir in "$2"/test.*; do
        [ -d "$testDir" ] && sq_stop_test_dir "$testDir"
      done
      [ -d "$2/template" ] && WINEPREFIX=$2/template "$SQ_WINESERVER" -k >/dev/null 2>&1
      rm -rf "$2"
      ;;
    *) sq_die "usage: harness.sh make-template DIR | clean-work DIR" ;;
  esac
fi
