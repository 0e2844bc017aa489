#!/usr/bin/env bash
# The core raster against GDI: raster_oracle draws thousands of lines and masked
# stretching copies through both and compares the pixels.
source "$(dirname "$0")/harness.sh"
sq_begin

SQ_TIMEOUT=150 sq_wine "$SQ_PROBES/raster_oracle.exe"
status=$?
[ "$status" -eq 0 ] || sq_fail "the core raster and GDI differ (exit code $status)"
