#!/usr/bin/env bash
# Runs a GoogleTest program as it is, its output unchanged, and has gtest keep its
# record of the run (a JSON file in the folder named first). Where the program passed
# and the record names a skipped test, exits 77, which ctest shows as "Skipped": a
# skip is never a pass. The screen's text decides nothing; a program that ends with
# 77 itself failed, and one that passed without leaving its record (a test ended the
# run early) failed too.
#   gtest_lauf.sh BERICHTORDNER PROGRAMM [ARGUMENT...]
set -u
ordner=$1
shift
fehler() {
  echo "gtest_lauf: $*" >&2
  exit 1
}
mkdir -p -- "$ordner" 2>/dev/null && bericht=$(mktemp -- "$ordner/bericht.XXXXXX" 2>/dev/null) ||
  fehler "kann keinen Bericht in $ordner anlegen"
trap 'rm -f -- "$bericht"' EXIT
"$@" "--gtest_output=json:$bericht"
ende=$?
[ $ende = 77 ] && fehler "das Programm endete mit 77, nicht mit einem übersprungenen Test"
[ $ende = 0 ] || exit $ende
grep -q '^ *"testsuites": \[' "$bericht" || fehler "das Programm endete ohne seinen Bericht (ein Test beendete es vorzeitig?)"
grep -q '^ *"result": "SKIPPED",\?$' "$bericht" && exit 77
exit 0
