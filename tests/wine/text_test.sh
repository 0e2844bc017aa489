#!/usr/bin/env bash
# The GDI text renderer of the Windows build: text_probe checks the font's pixel
# height, style bits and character set, the colour, the transparent background and the
# rectangle each drawing reports.
source "$(dirname "$0")/harness.sh"
sq_begin

output=$(SQ_TIMEOUT=60 sq_wine "$SQ_PROBES/text_probe.exe")
status=$?
[ "$status" -eq 0 ] || sq_fail "the GDI text renderer (exit code $status):
$output"
