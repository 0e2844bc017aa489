#!/usr/bin/env bash
# The settings dialog moved between monitors of other dpi (WM_DPICHANGED): it takes
# the suggested window rectangle, and its client area, controls and font are the
# 96-dpi layout scaled to the new dpi, with nothing lost on the way back to 96.
source "$(dirname "$0")/harness.sh"
sq_begin

out=$(sq_wine "$SQ_PROBES/dialog_dpi_probe.exe" 144 192 120 96)
echo "$out"
[ "$(echo "$out" | grep -c '^dpi=')" = 5 ] || sq_fail "the probe reported no dialog: $out"

# Every line against the first (96 dpi, as opened): MulDiv rounding, halves away from 0.
problems=$(echo "$out" | tr -d '\r' | awk '
  function muldiv(a, b, c,   v) { v = a * b / c; return v < 0 ? -int(-v + 0.5) : int(v + 0.5) }
  function field(name,   i) { for (i = 1; i <= NF; ++i) if (index($i, name "=") == 1) return substr($i, length(name) + 2); return "" }
  /^dpi=/ {
    dpi = field("dpi"); split(field("client"), client, "x"); split(field("ok"), ok, ",")
    font = field("font")
    if (!seen++) { for (i = 1; i <= 2; ++i) c0[i] = client[i]; for (i = 1; i <= 4; ++i) ok0[i] = ok[i]; f0 = font; next }
    if (field("window") != field("suggested")) print dpi ": window " field("window") " is not the suggested " field("suggested")
    for (i = 1; i <= 2; ++i) if (client[i] != muldiv(c0[i], dpi, 96)) print dpi ": client " field("client")
    for (i = 1; i <= 4; ++i) if (ok[i] != muldiv(ok0[i], dpi, 96)) print dpi ": OK button " field("ok")
    if (font != muldiv(f0, dpi, 96)) print dpi ": font height " font
  }')
sq_expect_eq "the layout at each dpi" "" "$problems"
