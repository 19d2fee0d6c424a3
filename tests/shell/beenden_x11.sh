#!/usr/bin/env bash
# End to end under a real X server: the program starts with a file, "Datei > Beenden"
# of the document's menu is chosen with the keyboard, and the process ends within a
# few seconds with kolbex.cfg written. Skipped (77) without Xvfb or xdotool.
set -u
prog=$1

. "$(dirname "$0")/x11_start.sh"

# A program directory of its own: the configuration file is written beside the program.
cp "$prog" "$work/tavrin"
printf 'mov a,#1 ; eins\r\n' > "$work/probe.a51"

QT_QPA_PLATFORM=xcb "$work/tavrin" "$work/probe.a51" >"$work/out.log" 2>&1 &
tpid=$!
fenster=""
warte 'fenster=$(xdotool search --onlyvisible --name "Tavrin Assembler" 2>/dev/null | head -1); [ -n "$fenster" ]' || { echo "Das Hauptfenster erschien nicht"; cat "$work/out.log"; exit 1; }

# A busy machine may swallow a key before the menu is up: a few tries, each closing
# what the last one left open.
for _ in 1 2 3; do
  sleep 1
  xdotool windowactivate --sync "$fenster" 2>/dev/null || xdotool windowfocus --sync "$fenster" 2>/dev/null
  sleep 0.5
  xdotool key alt+d
  sleep 1
  xdotool key b
  for _ in $(seq 80); do
    kill -0 "$tpid" 2>/dev/null || break 2
    sleep 0.1
  done
  xdotool key Escape Escape 2>/dev/null
done
if kill -0 "$tpid" 2>/dev/null; then
  echo "Der Prozess läuft nach \"Beenden\" weiter"
  exit 1
fi
wait "$tpid"
rc=$?
tpid=""
[ "$rc" -eq 0 ] || { echo "Exit-Code $rc"; cat "$work/out.log"; exit 1; }
[ -s "$work/kolbex.cfg" ] || { echo "kolbex.cfg wurde nicht geschrieben"; exit 1; }
echo "ok"
