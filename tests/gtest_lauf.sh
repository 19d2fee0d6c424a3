#!/usr/bin/env bash
# Runs a GoogleTest program as it is, its output unchanged, and has gtest keep its
# record of the run (a JSON file in the folder named first). Where the program passed
# and the record names a skipped test, exits 77, which ctest shows as "Skipped": a
# skip is never a pass. The screen's text decides nothing; a program that ends with
# 77 itself failed, and one that passed without leaving its record (a test ended the
# run early) failed too. Where the caller asked for a record of its own (GTEST_OUTPUT
# or --gtest_output, as CI does for its reports), gtest writes that one where it was
# asked for, and the skip is read from it.
#   gtest_lauf.sh BERICHTORDNER PROGRAMM [ARGUMENT...]
set -u
ordner=$1
shift
fehler() {
  echo "gtest_lauf: $*" >&2
  exit 1
}
prog=$1
shift
# The caller's wish: the last --gtest_output on the command line, else the environment.
wunsch=${GTEST_OUTPUT:-}
argumente=()
for a in "$@"; do
  case $a in
    --gtest_output=* | -gtest_output=*) wunsch=${a#*=} ;;
    *) argumente+=("$a") ;;
  esac
done
art=${wunsch%%:*}
bericht=""
if [ "$art" = xml ] || [ "$art" = json ]; then
  # gtest's own rules: no path is test_detail.<art>; a path ending in "/" is a folder
  # holding <program>.<art>, or <program>_N.<art> where that exists already.
  pfad=""
  [ "$wunsch" = "$art" ] || pfad=${wunsch#*:}
  if [ -z "$pfad" ]; then
    bericht=test_detail.$art
  elif [ "${pfad%/}" != "$pfad" ]; then
    name=$(basename -- "$prog")
    bericht=$pfad$name.$art
    n=1
    while [ -e "$bericht" ]; do
      bericht=$pfad${name}_$n.$art
      n=$((n + 1))
    done
  else
    bericht=$pfad
  fi
  # A record left by an earlier run must not stand for this one.
  [ -d "$bericht" ] && fehler "der Bericht $bericht ist ein Ordner"
  rm -f -- "$bericht" 2>/dev/null
  [ -e "$bericht" ] && fehler "kann den alten Bericht $bericht nicht entfernen"
else
  art=json
  mkdir -p -- "$ordner" 2>/dev/null && bericht=$(mktemp -- "$ordner/bericht.XXXXXX" 2>/dev/null) ||
    fehler "kann keinen Bericht in $ordner anlegen"
  trap 'rm -f -- "$bericht"' EXIT
fi
"$prog" "${argumente[@]}" "--gtest_output=$art:$bericht"
ende=$?
[ $ende = 77 ] && fehler "das Programm endete mit 77, nicht mit einem übersprungenen Test"
[ $ende = 0 ] || exit $ende
if [ $art = json ]; then
  grep -q '^ *"testsuites": \[' "$bericht" 2>/dev/null ||
    fehler "das Programm endete ohne seinen Bericht $bericht (ein Test beendete es vorzeitig?)"
  grep -q '^ *"result": "SKIPPED",\?$' "$bericht" && exit 77
else
  grep -q '^</testsuites>' "$bericht" 2>/dev/null ||
    fehler "das Programm endete ohne seinen Bericht $bericht (ein Test beendete es vorzeitig?)"
  grep -q '<testcase [^>]* result="skipped"' "$bericht" && exit 77
fi
exit 0
