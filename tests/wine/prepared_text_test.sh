#!/usr/bin/env bash
# The GDI text renderer's prepared text under Wine: drawing only the piece near the
# bitmap gives the pixels of drawing the whole text, wherever the edges cut it.
SQ_TIMEOUT=150  # Wine draws the whole texts slowly
source "$(dirname "$0")/harness.sh"
sq_begin

output=$(sq_wine "$SQ_PROBES/prepared_text_probe.exe") || sq_fail "pixels differ: $output"
output=${output//$'\r'/}  # Wine's console writes CRLF
echo "$output"
grep -q '^compared [1-9][0-9]* mismatches 0$' <<<"$output" || sq_fail "no comparison ran: $output"
