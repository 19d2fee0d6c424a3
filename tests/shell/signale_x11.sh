#!/usr/bin/env bash
# End to end under a real X server: SIGTERM, SIGINT and SIGHUP end the program as they
# would any other, and it leaves no private folder (tavrin-*) in the temporary folder:
# idle at the main window with Qt's settings written into the private folder (another
# host's lock at QtProject.conf sent them there; a file dialog came and went), after a
# compile, and with a file dialog asked for while such a lock stands beside a linked
# QtProject.conf (the link's target stays as it was).
# Skipped (77) without Xvfb or xdotool.
set -u
prog=$1
# Job control: without it a background job starts with SIGINT ignored.
set -m

. "$(dirname "$0")/x11_start.sh"

cp "$prog" "$work/tavrin"
printf 'mov a,#1 ; eins\r\nend\r\n' > "$work/probe.a51"
mkdir -p "$work/tmp" "$work/home/.config"
printf '[FileDialog]\nshowHidden=false\n' > "$work/qtziel.conf"
ziel=$(cat "$work/qtziel.conf")

ordner() { find "$work/tmp" -mindepth 1 -maxdepth 1 -name 'tavrin-*' | wc -l; }

# Presses a key in the main window ($fenster) until a condition holds: a busy machine
# may swallow the key, so it is pressed again every 20 s, for up to 5 minutes.
druecke() {
  local ende=$((SECONDS + 300))
  while [ $SECONDS -lt $ende ]; do
    xdotool windowactivate --sync "$fenster" 2>/dev/null || xdotool windowfocus --sync "$fenster" 2>/dev/null
    xdotool key "$1"
    warte "$2" 20 && return 0
  done
  return 1
}

fehler=0
lauf() {
  local sig=$1 zustand=$2
  rm -rf "$work/tmp"/* "$work/home/.config"/*
  # Another host's lock at Qt's settings sends them to the private folder for the
  # session; beside a link, with a message still open at the signal.
  [ "$zustand" = dialog ] && ln -s "$work/qtziel.conf" "$work/home/.config/QtProject.conf"
  [ "$zustand" = compile ] || echo 4711 > "$work/home/.config/QtProject.conf.lock"
  env -u XDG_CONFIG_HOME TMPDIR="$work/tmp" HOME="$work/home" QT_QPA_PLATFORM=xcb \
    "$work/tavrin" "$work/probe.a51" >>"$work/out.log" 2>&1 &
  tpid=$!
  local fenster=""
  warte 'fenster=$(xdotool search --onlyvisible --name "Tavrin Assembler" 2>/dev/null | head -1); [ -n "$fenster" ]' ||
    { echo "$sig/$zustand: Das Hauptfenster erschien nicht"; cat "$work/out.log"; exit 1; }
  sleep 0.5
  case $zustand in
    leerlauf)
      # The message about the lock and then the file dialog are closed with Escape;
      # the dialog writes Qt's settings as it goes. Nothing is open at the signal.
      druecke ctrl+f 'ls -d "$work"/tmp/tavrin-*/qt >/dev/null 2>&1'
      for _ in $(seq 6); do
        ls "$work"/tmp/tavrin-*/qt/QtProject.conf >/dev/null 2>&1 && break
        sleep 1
        xdotool key Escape
      done
      warte 'ls "$work"/tmp/tavrin-*/qt/QtProject.conf >/dev/null 2>&1' ||
        { echo "$sig/$zustand: Qts Einstellungen nicht im privaten Ordner geschrieben"; fehler=1; }
      ;;
    compile)
      druecke F5 '[ "$(ordner)" -ge 1 ]' || { echo "$sig/$zustand: keine Compilierung"; fehler=1; }
      ;;
    dialog)
      druecke ctrl+f 'ls -d "$work"/tmp/tavrin-*/qt >/dev/null 2>&1' ||
        { echo "$sig/$zustand: Qts Einstellungen nicht im privaten Ordner"; fehler=1; }
      ;;
  esac
  [ "$(ordner)" -ge 1 ] || { echo "$sig/$zustand: kein privater Ordner vor dem Signal"; fehler=1; }
  kill -"$sig" "$tpid"
  warte '! kill -0 "$tpid" 2>/dev/null' || { echo "$sig/$zustand: der Prozess läuft weiter"; kill -KILL "$tpid"; }
  wait "$tpid" 2>/dev/null
  local rc=$?
  tpid=""
  local erwartet=$((128 + $(kill -l "$sig")))
  [ "$rc" -eq "$erwartet" ] || { echo "$sig/$zustand: Exit-Code $rc statt $erwartet"; fehler=1; }
  if [ "$(ordner)" -ne 0 ]; then
    echo "$sig/$zustand: übrig:"
    find "$work/tmp" -mindepth 1
    fehler=1
  fi
  [ "$(cat "$work/qtziel.conf")" = "$ziel" ] || { echo "$sig/$zustand: das Ziel des Links wurde geändert"; fehler=1; }
}

for zustand in leerlauf compile dialog; do
  for sig in TERM INT HUP; do
    lauf "$sig" "$zustand"
  done
done
[ "$fehler" -eq 0 ] || { cat "$work/out.log"; exit 1; }
echo "ok"
