#!/usr/bin/env bash
# End to end under a real X server: the program starts with a file, "Datei > Beenden"
# of the document's menu is chosen with the keyboard, and the process ends with
# kolbex.cfg written. Skipped (77) without Xvfb or xdotool.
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

# A busy or stalled machine may swallow a key before the menu is up: the keys go
# again, after closing what the last try left open, until the process has ended. The
# bound only ends a hang; each try waits for its menu to show, not for a length of time.
menue_offen() {
  xdotool search --onlyvisible --pid "$tpid" 2>/dev/null | grep -vqx "$fenster"
}
ende=$((SECONDS + 300))
while kill -0 "$tpid" 2>/dev/null && [ $SECONDS -lt $ende ]; do
  xdotool key Escape Escape 2>/dev/null
  timeout 10 xdotool windowactivate --sync "$fenster" 2>/dev/null ||
    timeout 10 xdotool windowfocus --sync "$fenster" 2>/dev/null
  xdotool key alt+d
  warte 'menue_offen || ! kill -0 "$tpid" 2>/dev/null' 10 || continue
  kill -0 "$tpid" 2>/dev/null || break
  xdotool key b
  warte '! kill -0 "$tpid" 2>/dev/null' 10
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
