#!/usr/bin/env bash
# Runs a test program as it is; where every test ran or was skipped and at least one
# was skipped, exits 77, which ctest shows as "Skipped" (a skip is never a pass).
# The program's output passes through unchanged.
set -u
ausgabe=$(mktemp)
trap 'rm -f "$ausgabe"' EXIT
"$@" 2>&1 | tee "$ausgabe"
ende=${PIPESTATUS[0]}
if [ $ende = 0 ] && grep -q '^\[  SKIPPED \] ' "$ausgabe"; then exit 77; fi
exit $ende
