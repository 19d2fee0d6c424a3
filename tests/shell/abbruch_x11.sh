#!/usr/bin/env bash
# End to end under a real X server: the program killed (SIGKILL) during F5 on a long
# program, again and again, leaves nothing beside the outputs in the project folder
# (each output the old or the new one); its private folder (tavrin-*) stays, as nothing
# can remove it then, and the next start removes it. A folder of a program still
# running stays, as do another user's and the target of a link of that name.
# Skipped (77) without Xvfb or xdotool.
set -u
prog=$1
set -m

. "$(dirname "$0")/x11_start.sh"

cp "$prog" "$work/tavrin"
mkdir -p "$work/tmp" "$work/home" "$work/proj" "$work/ziel"
# Long enough that the outputs take a while to write.
for i in $(seq 0 29999); do
  printf '\tmov a,#%d\t; ein Kommentar, der das Listing lang macht ..............................\r\n' $((i % 256))
done > "$work/proj/Big.a51"

fehler=0
ordner() { find "$work/tmp" -mindepth 1 -maxdepth 1 -name 'tavrin-*' | sort; }

starte() {
  env -u XDG_CONFIG_HOME TMPDIR="$work/tmp" HOME="$work/home" QT_QPA_PLATFORM=xcb \
    "$work/tavrin" "$@" >>"$work/out.log" 2>&1 &
  tpid=$!
  fenster=""
  warte 'fenster=$(xdotool search --onlyvisible --pid "$tpid" --name "Tavrin Assembler" 2>/dev/null | head -1); [ -n "$fenster" ]' ||
    { echo "Das Hauptfenster erschien nicht"; cat "$work/out.log"; exit 1; }
}

# Only the source and its outputs stand in the project folder.
nur_ausgaben() {
  local rest
  rest=$(find "$work/proj" -mindepth 1 ! -name Big.a51 ! -name Big.l51 ! -name Big.z51)
  [ -z "$rest" ] || { echo "$1: übrig im Projektordner:"; echo "$rest"; fehler=1; }
}

for verzug in 0.1 0.3 0.5 0.6 0.7 0.9; do
  starte "$work/proj/Big.a51"
  sleep 0.5
  # The start has taken the folder of the run killed before.
  vorher=$(ordner | wc -l)
  # F5 opens the compile dialog with its private copy of the source; Alt+S starts it.
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$fenster" 2>/dev/null || xdotool windowfocus --sync "$fenster" 2>/dev/null
    xdotool key F5
    warte '[ "$(ordner | wc -l)" -gt "$vorher" ]' && break
  done
  [ "$(ordner | wc -l)" -gt "$vorher" ] || { echo "$verzug: kein Compilerdialog"; fehler=1; }
  sleep 0.5
  xdotool key alt+s
  sleep "$verzug"
  kill -KILL "$tpid"
  wait "$tpid" 2>/dev/null
  tpid=""
  nur_ausgaben "SIGKILL nach $verzug s"
done

# What the next start must leave: a folder whose program still runs (its lock held by
# a process of its own), another user's, and what a link of that name leads to.
mkdir -p "$work/tmp/tavrin-Lebt12" "$work/tmp/tavrin-Fremd1"
: > "$work/tmp/tavrin-Lebt12/.inUse"
: > "$work/tmp/tavrin-Fremd1/.inUse"
: > "$work/ziel/.inUse"
echo bleibt > "$work/ziel/TmpFile.tmp"
ln -s "$work/ziel" "$work/tmp/tavrin-Link01"
[ "$(id -u)" -eq 0 ] && chown -R nobody "$work/tmp/tavrin-Fremd1"
( exec 9>"$work/tmp/tavrin-Lebt12/.inUse" && flock 9 && exec sleep 600 ) &
halter=$!
warte '! flock -n "$work/tmp/tavrin-Lebt12/.inUse" true'
bleiben=$(printf '%s\n' "$work/tmp/tavrin-Fremd1" "$work/tmp/tavrin-Lebt12" "$work/tmp/tavrin-Link01" | sort)
[ "$(ordner | wc -l)" -ge 4 ] || { echo "kein Ordner des abgeschossenen Laufs"; fehler=1; }

starte
[ "$(ordner)" = "$bleiben" ] || { echo "Nach dem Start:"; ordner; fehler=1; }
[ "$(cat "$work/ziel/TmpFile.tmp")" = bleibt ] || { echo "Das Ziel des Links wurde geleert"; fehler=1; }
kill -TERM "$tpid"
wait "$tpid" 2>/dev/null
tpid=""
kill "$halter"
wait "$halter" 2>/dev/null
[ "$fehler" -eq 0 ] || { cat "$work/out.log"; exit 1; }
echo "ok"
