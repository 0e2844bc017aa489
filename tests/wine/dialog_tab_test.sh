#!/usr/bin/env bash
# The settings dialog's Tab key under Wine: the controls it reaches in the layout's
# order, one button of each radio group (the checked one, which follows a click), and
# the message edit's length limit.
source "$(dirname "$0")/harness.sh"
sq_begin

# The walk with the three radio groups' stops: camera turn, orbit, who flies.
stops() {
  echo "stops=track bar | track bar | $1 | 背景に溶け込む(&D) | 上下に動く(&H) | 変更(&1)... | 変更(2)... | edit/30000 |" \
       "track bar | track bar | $2 | $3 | テロップを表示(T) | フォント(&F)... | edit/256 | track bar | &FPS表示 | OK | キャンセル"
}

# A fresh prefix: the defaults check the first button of both pairs and both characters.
sq_expect_eq "tab stops, then after each click" \
  "$(stops '回転速度(&R)' '公転速度(&T)' '両方(&B)'
     stops '初期位置(&I)' '公転速度(&T)' '両方(&B)'
     stops '初期位置(&I)' '初期位置(&N)' '両方(&B)'
     stops '初期位置(&I)' '初期位置(&N)' 'Mirel(&M)'
     stops '回転速度(&R)' '初期位置(&N)' 'Mirel(&M)')" \
  "$(sq_wine "$SQ_PROBES/dialog_tab_probe.exe" '初期位置(&I)' '初期位置(&N)' 'Mirel(&M)' '回転速度(&R)' | tr -d '\r')"
