#!/usr/bin/env bash
# Runs a command whose ctest entry is judged by its output (PASS_REGULAR_EXPRESSION).
# Such an entry ignores the exit code, so a failing end is written into the output as
# the last line, where the entry's FAIL_REGULAR_EXPRESSION finds it. With
# --ueberspringen N, the command's exit N is its own way to say "skipped" and passes
# as it is.
#   textlauf.sh [--ueberspringen N] BEFEHL [ARGUMENT...]
set -u
skip=""
if [ "${1-}" = --ueberspringen ]; then
  skip=$2
  shift 2
fi
"$@"
ende=$?
if [ $ende != 0 ] && [ "$ende" != "$skip" ]; then
  if [ $ende -gt 128 ]; then
    echo "textlauf: vom Signal $((ende - 128)) beendet"
  else
    echo "textlauf: Exit-Code $ende"
  fi
fi
exit $ende
