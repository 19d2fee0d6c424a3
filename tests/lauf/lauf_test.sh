#!/usr/bin/env bash
# The wrappers of the test entries, over a table of ways a run ends: a skip is known
# from gtest's record alone (colours, screen text and a missing TMPDIR change
# nothing), a program's own exit 77 or an early end is no skip, and a run judged by
# its text still shows a failing exit or a signal.
#   lauf_test.sh PROBE GTEST_LAUF TEXTLAUF
set -u
probe=$1
gtest_lauf=$2
textlauf=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/datei"
falsch=0

# Name | environment (VAR=value,..., or -) | gtest filter | expected: a number, or
# "fehler" for any exit but 0 and 77.
while IFS='|' read -r name umgebung filter erwartet; do
  [ -n "$name" ] || continue
  ordner=$work/berichte
  env=()
  IFS=, read -ra teile <<< "$umgebung"
  for e in "${teile[@]}"; do
    case $e in
      -) ;;
      ORDNER=*) ordner=${e#ORDNER=} ;;
      *) env+=("$e") ;;
    esac
  done
  env "${env[@]}" bash "$gtest_lauf" "$ordner" "$probe" --gtest_filter="$filter" > "$work/aus" 2>&1
  ende=$?
  case $erwartet in
    fehler) [ $ende != 0 ] && [ $ende != 77 ] ;;
    *) [ $ende = "$erwartet" ] ;;
  esac || { echo "FALSCH: $name: Ende $ende, erwartet $erwartet"; sed 's/^/  | /' "$work/aus"; falsch=1; }
done <<TABELLE
bestanden|-|Probe.Besteht|0
übersprungen|-|Probe.Besteht:Probe.Uebersprungen|77
übersprungen, farbig|GTEST_COLOR=yes|Probe.Besteht:Probe.Uebersprungen|77
übersprungen, ohne TMPDIR|TMPDIR=$work/fehlt|Probe.Uebersprungen|77
übersprungen, TMPDIR schreibgeschützt|TMPDIR=/proc|Probe.Uebersprungen|77
gescheitert neben einem übersprungenen|-|Probe.Uebersprungen:Probe.Scheitert|1
eigenes Ende 77|-|Probe.EndetMit77|fehler
eigenes Ende 77 nach einem übersprungenen|-|Probe.Uebersprungen:Probe.EndetMit77|fehler
vorzeitiges Ende 0|-|Probe.EndetMitNull|fehler
Text "[  SKIPPED ]" bei bestandenem Lauf|-|Probe.DruecktSkipped|0
Text "[  SKIPPED ]", farbig|GTEST_COLOR=yes|Probe.DruecktSkipped|0
Absturz nach dem Text|-|Probe.StuerztNachDemText|fehler
Bericht nicht anlegbar|ORDNER=$work/datei/berichte|Probe.Besteht|fehler
TABELLE
# The report's folder that cannot be made is named, not passed over.
bash "$gtest_lauf" "$work/datei/berichte" "$probe" --gtest_filter=Probe.Besteht 2> "$work/err" > /dev/null
grep -q "gtest_lauf: kann keinen Bericht in $work/datei/berichte anlegen" "$work/err" ||
  { echo "FALSCH: keine Meldung ohne Bericht: $(cat "$work/err")"; falsch=1; }
[ -z "$(ls -A "$work/berichte")" ] || { echo "FALSCH: Berichte bleiben liegen: $(ls "$work/berichte")"; falsch=1; }

# A record the caller asks for (CI's reports) is written where asked, by gtest's rules
# for its format and path, and the skip is read from it. Each row: where asked, given
# by GTEST_OUTPUT or on the command line | gtest filter | expected end | the file
# written.
name=$(basename -- "$probe")
while IFS='|' read -r wunsch wie filter erwartet datei; do
  [ -n "$wunsch" ] || continue
  rm -rf "$work/ci"
  mkdir "$work/ci"
  if [ "$wie" = env ]; then
    GTEST_OUTPUT=$wunsch bash "$gtest_lauf" "$work/berichte" "$probe" --gtest_filter="$filter" > "$work/aus" 2>&1
  else
    bash "$gtest_lauf" "$work/berichte" "$probe" --gtest_output="$wunsch" --gtest_filter="$filter" > "$work/aus" 2>&1
  fi
  ende=$?
  [ $ende = "$erwartet" ] && [ -s "$datei" ] ||
    { echo "FALSCH: $wunsch ($wie, $filter): Ende $ende, erwartet $erwartet; $(ls "$work/ci")"; sed 's/^/  | /' "$work/aus"; falsch=1; }
done <<TABELLE
xml:$work/ci/|env|Probe.Besteht|0|$work/ci/$name.xml
xml:$work/ci/|env|Probe.Besteht:Probe.Uebersprungen|77|$work/ci/$name.xml
json:$work/ci/eigen.json|env|Probe.Besteht|0|$work/ci/eigen.json
json:$work/ci/eigen.json|env|Probe.Uebersprungen|77|$work/ci/eigen.json
xml:$work/ci/teil/eigen.xml|argument|Probe.Uebersprungen|77|$work/ci/teil/eigen.xml
json:$work/ci/|argument|Probe.Besteht|0|$work/ci/$name.json
TABELLE
# A second run into the same folder gets a name of its own, as gtest gives it; an
# early end is no pass though the record of an earlier run lies where asked.
rm -rf "$work/ci"
GTEST_OUTPUT=xml:$work/ci/ bash "$gtest_lauf" "$work/berichte" "$probe" --gtest_filter=Probe.Besteht > /dev/null 2>&1
GTEST_OUTPUT=xml:$work/ci/ bash "$gtest_lauf" "$work/berichte" "$probe" --gtest_filter=Probe.Uebersprungen > /dev/null 2>&1
ende=$?
[ $ende = 77 ] && [ -s "$work/ci/${name}_1.xml" ] ||
  { echo "FALSCH: zweiter Lauf in den Ordner: Ende $ende; $(ls "$work/ci")"; falsch=1; }
GTEST_OUTPUT=json:$work/ci/alt.json bash "$gtest_lauf" "$work/berichte" "$probe" --gtest_filter=Probe.Besteht > /dev/null 2>&1
GTEST_OUTPUT=json:$work/ci/alt.json bash "$gtest_lauf" "$work/berichte" "$probe" --gtest_filter=Probe.EndetMitNull > /dev/null 2>&1
ende=$?
[ $ende != 0 ] && [ $ende != 77 ] || { echo "FALSCH: vorzeitiges Ende über altem Bericht: Ende $ende"; falsch=1; }
[ -z "$(ls -A "$work/berichte")" ] || { echo "FALSCH: Berichte bleiben liegen: $(ls "$work/berichte")"; falsch=1; }

# Judged by its text: the last line tells a failing exit or a signal, an allowed skip
# passes as it is.
pruefe() {
  local name=$1 ende=$2 zeile=$3
  shift 3
  bash "$textlauf" "$@" > "$work/aus" 2>&1
  local e=$?
  local letzte
  letzte=$(tail -n 1 "$work/aus")
  [ $e = "$ende" ] && [ "$letzte" = "$zeile" ] ||
    { echo "FALSCH: textlauf $name: Ende $e, letzte Zeile \"$letzte\""; falsch=1; }
}
pruefe bestanden 0 Text sh -c 'echo Text'
pruefe Exit-Code 3 "textlauf: Exit-Code 3" sh -c 'echo Text; exit 3'
pruefe Signal 139 "textlauf: vom Signal 11 beendet" sh -c 'echo Text; kill -SEGV $$'
pruefe "77 ohne Erlaubnis" 77 "textlauf: Exit-Code 77" sh -c 'exit 77'
pruefe "77 erlaubt" 77 "" --ueberspringen 77 sh -c 'exit 77'
[ $falsch = 0 ] && echo ok
exit $falsch
