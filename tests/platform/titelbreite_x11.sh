#!/usr/bin/env bash
# A message box's caption under openbox with its title font at 14, 20 and 40 points (an
# rc.xml of its own) in the theme that comes with openbox, which centres the caption in
# the whole bar: the label openbox lays out beside the icon and the buttons holds the
# caption in that font, so the window manager does not cut it. At 40 points that is
# past Qt's own limit for a message box's width. Skipped (77) without Xvfb, xdotool,
# xprop or openbox.
set -u
probe=$1
for t in openbox xprop xwininfo; do
  command -v "$t" >/dev/null || { echo "$t fehlt: Test übersprungen"; exit 77; }
done

. "$(dirname "$0")/../shell/x11_start.sh"

wm() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}'; }
box=""
rahmen=0 balken=0 text=0 label=0
# The frame's width, its title bar's height from the extents openbox sets, and the
# caption's room: the widest window shown in the title bar (the frame's part with the
# most windows in it) beside the icon and the buttons.
messen() {
  local ext breite rahmenfenster titel meiste n w g
  ext=$(xprop -id "$box" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  [ -n "$ext" ] || return 1
  breite=$(xwininfo -id "$box" 2>/dev/null | awk '/Width:/ {print $2}')
  [ -n "$breite" ] || return 1
  IFS=, read -r l r o u <<<"$ext"
  rahmen=$((breite + l + r)) balken=$o
  rahmenfenster=$(xwininfo -children -id "$box" 2>/dev/null | awk '/Parent window id:/ {print $4}')
  [ -n "$rahmenfenster" ] || return 1
  titel="" meiste=0 label=0
  for w in $(xwininfo -children -id "$rahmenfenster" 2>/dev/null | awk '$1 ~ /^0x/ {print $1}'); do
    n=$(xwininfo -children -id "$w" 2>/dev/null | awk '/ child(ren)?[:.]/ {print $1; exit}')
    [ "${n:-0}" -gt "$meiste" ] 2>/dev/null && meiste=$n titel=$w
  done
  [ -n "$titel" ] || return 1
  for g in $(xwininfo -children -id "$titel" 2>/dev/null | awk '$1 ~ /^0x/ {print $1}'); do
    xwininfo -id "$g" 2>/dev/null | grep -q IsViewable || continue
    w=$(xwininfo -id "$g" 2>/dev/null | awk '/Width:/ {print $2}')
    [ "${w:-0}" -gt "$label" ] && label=$w
  done
  return 0
}
# Whole: openbox leaves 2 px free at each end of the caption's room.
ganz() { messen && [ "$balken" -gt 0 ] && [ "$label" -ge $((text + 4)) ]; }

vorher=0
for punkte in 14 20 40; do
  mkdir -p "$work/xdg/openbox"
  cat >"$work/xdg/openbox/rc.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <name>Clearlooks</name>
    <titleLayout>NLIMC</titleLayout>
    <font place="ActiveWindow"><name>sans</name><size>$punkte</size><weight>bold</weight><slant>normal</slant></font>
    <font place="InactiveWindow"><name>sans</name><size>$punkte</size><weight>bold</weight><slant>normal</slant></font>
  </theme>
</openbox_config>
XML
  alt=$(wm)
  XDG_CONFIG_HOME="$work/xdg" openbox --replace >/dev/null 2>&1 &
  neu=$!
  warte '[ -n "$(wm)" ] && [ "$(wm)" != "$alt" ]' || { echo "openbox mit $punkte pt übernahm nicht"; exit 1; }
  [ -n "$wmpid" ] && wait "$wmpid" 2>/dev/null
  wmpid=$neu

  QT_QPA_PLATFORM=xcb "$probe" "$punkte" >"$work/probe.out" 2>&1 &
  tpid=$!
  warte 'box=$(xdotool search --onlyvisible --name "^Tavrin Assembler V4$" 2>/dev/null | head -1); [ -n "$box" ]' ||
    { echo "Die Meldung erschien nicht"; cat "$work/probe.out"; exit 1; }
  text=$(awk '$1 == "text" {print $2}' "$work/probe.out")
  [ -n "$text" ] || { echo "Die Probe nannte keine Breite"; cat "$work/probe.out"; exit 1; }
  # The box widens once it is framed: it is waited for, the bound only ends a hang.
  if ! warte ganz 120; then
    echo "$punkte pt: Rahmen $rahmen px, Titelleiste $balken px, Raum $label px, Titel $text px: der Titel wird gekürzt"
    exit 1
  fi
  echo "$punkte pt: Rahmen $rahmen px, Titelleiste $balken px, Raum $label px, Titel $text px"
  # A larger font makes a taller bar; else the rc.xml took no effect and nothing was shown.
  [ "$balken" -gt "$vorher" ] || { echo "Die Titelleiste wuchs nicht mit der Schrift ($vorher -> $balken px)"; exit 1; }
  vorher=$balken
  kill "$tpid" 2>/dev/null
  wait "$tpid" 2>/dev/null
  tpid=""
done
echo "ok"
