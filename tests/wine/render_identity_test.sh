#!/usr/bin/env bash
# The same frames from the Linux build and from the Windows build under Wine, with the
# same stored settings (text off): they must be identical pixel for pixel. This is what
# shows that both builds do the scene's arithmetic the same way.
#   render_identity_test.sh LINUX_STARQUILL IMAGE_EQUAL
source "$(dirname "$0")/harness.sh"
linux_program=$1
image_equal=$2
sq_begin

out=$SQ_TEST_DIR/render
mkdir -p "$out"
export XDG_CONFIG_HOME=$out/config
ini=$XDG_CONFIG_HOME/Miravane/Starquill.ini
mkdir -p "$(dirname "$ini")"

# Settings as the Linux file store and as the registry hold them.
settings() {
  local name value
  sq_reg delete 'HKCU\Software\Miravane\Starquill\Config' /f >/dev/null 2>&1
  : >"$ini"
  printf '[Config]\n' >>"$ini"
  while [ $# -gt 0 ]; do
    name=${1%%=*} value=${1#*=}
    printf '%s=%s\n' "$name" "$value" >>"$ini"
    sq_reg add 'HKCU\Software\Miravane\Starquill\Config' /v "$name" /t REG_SZ /d "$value" /f >/dev/null ||
      sq_fail "reg add $name"
    shift
  done
}

# One case: settings, then render arguments; both builds render, then compare.
compare() {
  local name=$1
  shift
  local linux_png=$out/$name-linux.png windows_bmp=$out/$name-windows.bmp
  QT_QPA_PLATFORM=offscreen "$linux_program" --render "$linux_png" "$@" ||
    { sq_fail "$name: the Linux render failed"; return; }
  SQ_TIMEOUT=60 sq_wine "$SQ_SCR" --render "$(winepath_of "$windows_bmp")" "$@" ||
    { sq_fail "$name: the Windows render failed"; return; }
  "$image_equal" "$linux_png" "$windows_bmp" || sq_fail "$name: the two builds drew different pictures"
  mkdir -p "$SQ_ARTIFACTS" && cp "$linux_png" "$SQ_ARTIFACTS/identity-$name.png"
}

winepath_of() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }

# Defaults with 2001 stars, turning and bobbing, both characters: a frame far into a run.
settings MessageShow=0 ShowFPS=0 NumStars=2000
compare stream --size 640x480 --tick 123456789 --seed 42 --frames 40 --step 16

# Wide angles, no dissolve, fixed camera, characters near the camera and mirrored views.
settings MessageShow=0 ShowFPS=0 NumStars=1500 Dissolve=0 IsRotSpeed=0 RotSpeed=-13 \
  MirelRadius=1300 MirelRotSpd=-7 WarpSpeed=10 LineColor=65535 BackColor=4210752
compare near --size 800x600 --tick 4294960000 --seed 7 --frames 25 --step 33

# The tick counter wrapping during the run, at a large size.
settings MessageShow=0 ShowFPS=0 NumStars=2000 RotSpeed=20 MirelRotSpd=20 MirelRadius=0
compare wrap --size 1920x1080 --tick 4294967000 --seed 1 --frames 60 --step 20
