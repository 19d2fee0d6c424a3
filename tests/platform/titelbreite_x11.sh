#!/usr/bin/env bash
# A message box's caption under openbox with its title font at 14, 20 and 40 points (an
# rc.xml of its own) in the theme that comes with openbox, which centres the caption in
# the whole bar, and in that theme with no padding above and below the caption and much
# beside the buttons: the label openbox lays out beside the icon and the buttons holds
# the caption in that font, so the window manager does not cut it. At 40 points that is
# past Qt's own limit for a message box's width; at 60 points the box is as wide as the
# screen, no wider. Then openbox is restarted with a larger font while the box is up: the
# box widens to the new caption. A box that grows goes back on the screen where the window
# manager's answer to its new size comes with a move past the edge. Skipped (77) without Xvfb, xdotool, xprop, openbox or
# its stock theme.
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
# Whole: openbox leaves 2 px free at each end of the caption's room, inside the label's
# bevel ($saum px on each side).
saum=0
ganz() { messen && [ "$balken" -gt 0 ] && [ "$label" -ge $((text + 4 + 2 * saum)) ]; }

stock=/usr/share/themes/Clearlooks/openbox-3/themerc
[ -r "$stock" ] || { echo "Das Thema Clearlooks fehlt: Test übersprungen"; exit 77; }
mkdir -p "$work/home/.themes/Eng/openbox-3" "$work/xdg/openbox"
sed -e 's/^padding.height:.*/padding.height: 0/' -e 's/^padding.width:.*/padding.width: 20/' "$stock" \
  >"$work/home/.themes/Eng/openbox-3/themerc"

rc() {
  cat >"$2" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <name>$1</name>
    <titleLayout>NLIMC</titleLayout>
    <font place="ActiveWindow"><name>sans</name><size>$3</size><weight>bold</weight><slant>normal</slant></font>
    <font place="InactiveWindow"><name>sans</name><size>$3</size><weight>bold</weight><slant>normal</slant></font>
  </theme>
</openbox_config>
XML
}

# Waits for the box to show its caption whole at that size, the bound only ending a hang.
pruefen() {
  text=$(awk -v p="$1" '$1 == "text" && $2 == p {print $3}' "$work/probe.out")
  [ -n "$text" ] || { echo "Die Probe nannte keine Breite"; cat "$work/probe.out"; exit 1; }
  if ! warte ganz 120; then
    echo "$2 $1 pt: Rahmen $rahmen px, Titelleiste $balken px, Raum $label px, Titel $text px: der Titel wird gekürzt"
    exit 1
  fi
  echo "$2 $1 pt: Rahmen $rahmen px, Titelleiste $balken px, Raum $label px, Titel $text px"
}

zeigen() {
  HOME="$work/home" XDG_CONFIG_HOME="$work/xdg" QT_QPA_PLATFORM=xcb "$probe" "$@" >"$work/probe.out" 2>&1 &
  tpid=$!
  warte 'box=$(xdotool search --onlyvisible --name "^Tavrin Assembler V4$" 2>/dev/null | head -1); [ -n "$box" ]' ||
    { echo "Die Meldung erschien nicht"; cat "$work/probe.out"; exit 1; }
}

# openbox started anew, with an rc.xml of its own (given, or where it looks by itself).
# One that gives up waiting for the old one to go (it waits 15 s at most, which a loaded
# machine may take) is started again.
openboxMit() {
  local alt neu versuch
  alt=$(wm)
  for versuch in 1 2 3 4 5; do
    HOME="$work/home" XDG_CONFIG_HOME="$work/xdg" openbox --replace "$@" >"$work/openbox.log" 2>&1 &
    neu=$!
    warte '[ -n "$(wm)" ] && [ "$(wm)" != "$alt" ] || ! kill -0 "$neu" 2>/dev/null' ||
      { echo "openbox übernahm nicht"; exit 1; }
    [ -n "$(wm)" ] && [ "$(wm)" != "$alt" ] && kill -0 "$neu" 2>/dev/null && break
    wait "$neu" 2>/dev/null
    echo "openbox endete, ehe es übernahm (Versuch $versuch):" $(cat "$work/openbox.log")
    neu=""
  done
  [ -n "$neu" ] || { echo "openbox übernahm nicht"; exit 1; }
  [ -n "$wmpid" ] && wait "$wmpid" 2>/dev/null
  wmpid=$neu
}

beenden() {
  kill "$tpid" 2>/dev/null
  wait "$tpid" 2>/dev/null
  tpid=""
}

for thema in Clearlooks Eng; do
  vorher=0
  for punkte in 14 20 40; do
    if [ "$thema" = Clearlooks ]; then
      rc Clearlooks "$work/xdg/openbox/rc.xml" "$punkte"
      openboxMit
    else
      rc Eng "$work/rc.xml" "$punkte"
      openboxMit --config-file "$work/rc.xml"
    fi
    zeigen "$punkte"
    pruefen "$punkte" "$thema"
    # A larger font makes a taller bar; else the rc.xml took no effect and nothing was shown.
    [ "$balken" -gt "$vorher" ] || { echo "Die Titelleiste wuchs nicht mit der Schrift ($vorher -> $balken px)"; exit 1; }
    vorher=$balken
    beenden
  done
done

# The caption's label in a bevel of 2 px: the label holds the caption inside it.
mkdir -p "$work/home/.themes/Kante/openbox-3"
sed -e 's/^window.active.label.bg:.*/window.active.label.bg: raised gradient vertical bevel2/' \
  -e 's/^window.inactive.label.bg:.*/window.inactive.label.bg: sunken gradient vertical bevel2/' "$stock" \
  >"$work/home/.themes/Kante/openbox-3/themerc"
saum=2
for punkte in 14 20; do
  rc Kante "$work/rc.xml" "$punkte"
  openboxMit --config-file "$work/rc.xml"
  zeigen "$punkte"
  pruefen "$punkte" Kante
  [ "$punkte" = 14 ] && [ -n "${TITELBREITE_BILD:-}" ] && import -window root "$TITELBREITE_BILD"
  beenden
done
saum=0

# Xft's resolution lowered after openbox started: openbox keeps drawing at the one it
# started with.
rc Clearlooks "$work/rc.xml" 20
openboxMit --config-file "$work/rc.xml"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi: 48"
zeigen 20
pruefen 20 "Xft.dpi 48:"
beenden
xprop -root -remove RESOURCE_MANAGER

# Xft's resolution high when openbox started and gone after: openbox keeps drawing at it,
# as the height of its title bars shows. The probe measures 10 points at 192 dpi.
command -v xdpyinfo >/dev/null || { echo "xdpyinfo fehlt: Test übersprungen"; exit 77; }
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi: 192"
rc Clearlooks "$work/rc.xml" 10
openboxMit --config-file "$work/rc.xml"
xprop -root -remove RESOURCE_MANAGER
hoch=$(xdpyinfo | awk '/resolution:/ {split($2, r, "x"); print 10 * 192 / r[2]; exit}')
zeigen "$hoch"
pruefen "$hoch" "Xft.dpi 192, danach keiner:"
beenden

# The user drags the box by its title bar partly off the screen: it stays where the user
# put it, also when openbox restarts. F5 makes the probe tell where it has the box once it
# has handled what came before; where that is where the X server has it, the probe has
# seen the drag's end.
schirm=$(xwininfo -root | awk '/Width:/ {print $2}')
absolut() { xwininfo -id "$box" | awk '/Absolute upper-left X:/ {print $4}'; }
qt=""
lage() {
  local n
  n=$(grep -c '^lage ' "$work/probe.out")
  xdotool key F5
  warte '[ "$(grep -c "^lage " "$work/probe.out")" -gt "$n" ]' 120 || { echo "Die Probe nannte ihre Lage nicht"; exit 1; }
  qt=$(grep '^lage ' "$work/probe.out" | tail -1 | awk '{print $2}')
}
einig() { lage; [ "$qt" = "$(absolut)" ]; }
draussen() { messen && [ $(( $(absolut) - l + rahmen )) -gt "$schirm" ]; }
rc Clearlooks "$work/rc.xml" 14
openboxMit --config-file "$work/rc.xml"
zeigen 14
pruefen 14 Ziehen
links=$(( $(absolut) - l ))
oben=$(( $(xwininfo -id "$box" | awk '/Absolute upper-left Y:/ {print $4}') - o ))
y=$((oben + balken / 2))
# openbox takes up a drag only once it has seen the button held: the pointer keeps moving
# a pixel to and fro until the frame has followed it.
xdotool mousemove $((links + rahmen / 2)) $y mousedown 1
schritt=0
warte 'schritt=$((schritt + 1)); xdotool mousemove $((schirm - 5 - schritt % 2)) $y; draussen' 120 ||
  { xdotool mouseup 1; echo "Das Ziehen brachte die Meldung nicht über den Rand"; exit 1; }
xdotool mouseup 1
warte einig 120 || { echo "Die Probe sah das Ende des Ziehens nicht"; exit 1; }
gezogen=$qt
[ $((gezogen - l + rahmen)) -gt "$schirm" ] ||
  { echo "Über den Rand gezogen, ging die Meldung zurück nach x=$gezogen"; exit 1; }
echo "Gezogen: Rahmen $rahmen px ab $((gezogen - l)), Bildschirm $schirm px, die Meldung blieb"
# openbox, restarting, lets go of the box and frames it anew: its frame extents are set
# again (after being deleted or emptied for a moment).
xprop -id "$box" -spy _NET_FRAME_EXTENTS >"$work/ausmasse" 2>&1 &
spion=$!
warte '[ -s "$work/ausmasse" ]' || { echo "xprop meldete die Rahmenmaße nicht"; exit 1; }
ausmasse=$(head -1 "$work/ausmasse")
HOME="$work/home" openbox --restart
warte '[ "$(grep -cxF "$ausmasse" "$work/ausmasse")" -ge 2 ] && messen && [ "$balken" -gt 0 ]' ||
  { echo "openbox kam nach dem Neustart nicht wieder:" $(cat "$work/ausmasse"); exit 1; }
kill "$spion" 2>/dev/null
wait "$spion" 2>/dev/null
echo "Rahmenmaße beim Neustart:" $(tr -d ' ' <"$work/ausmasse" | sed 's/_NET_FRAME_EXTENTS(CARDINAL)//')
warte einig 120 || { echo "Die Probe sah den Neustart nicht"; exit 1; }
[ "$qt" = "$gezogen" ] || { echo "Nach dem Neustart ging die Meldung von x=$gezogen nach x=$qt"; exit 1; }
echo "Neustart: die Meldung blieb bei x=$gezogen"
# openbox reads a smaller title font anew, then restarts with the larger one, which needs
# no more width than the box has: the frame changes each time, the box stays.
breit=$(xwininfo -id "$box" | awk '/Width:/ {print $2}')
vorher=$balken
rc Clearlooks "$work/rc.xml" 10
HOME="$work/home" openbox --reconfigure
warte 'messen && [ "$balken" -gt 0 ] && [ "$balken" -lt "$vorher" ]' || { echo "Die Titelleiste wurde nicht kleiner"; exit 1; }
warte einig 120 || { echo "Die Probe sah das Neuladen nicht"; exit 1; }
[ "$qt" = "$gezogen" ] || { echo "Nach dem Neuladen ging die Meldung von x=$gezogen nach x=$qt"; exit 1; }
vorher=$balken
rc Clearlooks "$work/rc.xml" 14
HOME="$work/home" openbox --restart
warte 'messen && [ "$balken" -gt "$vorher" ]' || { echo "Nach dem Neustart wuchs die Titelleiste nicht"; exit 1; }
warte einig 120 || { echo "Die Probe sah den Neustart nicht"; exit 1; }
[ "$qt" = "$gezogen" ] || { echo "Nach dem Neustart mit 14 pt ging die Meldung von x=$gezogen nach x=$qt"; exit 1; }
echo "Neu geladen mit 10 pt, neu gestartet mit 14 pt: die Meldung blieb bei x=$gezogen"
# Frame extents that leave no room on the screen are no frame: the box keeps its width and
# its place.
for ausmasse in "2000,2000,30,2" "0,$schirm,0,0" "9999,9999,9999,9999" "$((schirm - 1)),0,0,0" "600,600,30,2"; do
  xprop -id "$box" -f _NET_FRAME_EXTENTS 32c -set _NET_FRAME_EXTENTS "$ausmasse"
  warte einig 120 || { echo "Die Probe sah die Rahmenmaße $ausmasse nicht"; exit 1; }
  jetzt=$(xwininfo -id "$box" | awk '/Width:/ {print $2}')
  [ "$qt" = "$gezogen" ] && [ "$jetzt" = "$breit" ] ||
    { echo "Rahmenmaße $ausmasse: die Meldung ging von x=$gezogen nach x=$qt, von $breit px auf $jetzt px"; exit 1; }
done
echo "Rahmenmaße ohne Platz für die Meldung: die Meldung blieb bei x=$gezogen, $breit px breit"
# Put past the left and the bottom edge, the box stays there when openbox reads a smaller
# title font, and when a larger one widens it: it grows to the right only.
hoehe=$(xwininfo -root | awk '/Height:/ {print $2}')
ort() { grep '^lage ' "$work/probe.out" | tail -1 | awk '{print $2, $3}'; }
y=$((hoehe - $(xwininfo -id "$box" | awk '/Height:/ {print $2}') + 4))
xdotool windowmove "$box" -150 "$y"
warte 'lage; [ "$(ort)" = "-150 $y" ]' 120 || { echo "Die Meldung kam nicht nach -150 $y: $(ort)"; exit 1; }
for pt in 10 24; do
  vorher=$balken
  rc Clearlooks "$work/rc.xml" $pt
  HOME="$work/home" openbox --reconfigure
  warte 'messen && [ "$balken" -gt 0 ] && [ "$balken" -ne "$vorher" ]' || { echo "$pt pt: die Titelleiste blieb"; exit 1; }
  warte einig 120 || { echo "$pt pt: die Probe sah das Neuladen nicht"; exit 1; }
  [ "$(ort)" = "-150 $y" ] || { echo "Neu geladen mit $pt pt, ging die Meldung von -150 $y nach $(ort)"; exit 1; }
done
jetzt=$(xwininfo -id "$box" | awk '/Width:/ {print $2}')
[ "$jetzt" -gt "$breit" ] || { echo "Mit 24 pt wurde die Meldung nicht breiter ($jetzt px)"; exit 1; }
echo "Über den linken und unteren Rand geschoben: die Meldung blieb bei -150 $y, mit 24 pt $jetzt px breit"
# Half past the right edge, widened by a larger font: it goes back by as much as it grew,
# its right end where the user left it, still past the bottom.
x=$((schirm - jetzt / 2))
xdotool windowmove "$box" "$x" "$y"
warte 'lage; [ "$(ort)" = "$x $y" ]' 120 || { echo "Die Meldung kam nicht nach $x $y: $(ort)"; exit 1; }
vorher=$balken
rc Clearlooks "$work/rc.xml" 30
HOME="$work/home" openbox --reconfigure
warte 'messen && [ "$balken" -gt "$vorher" ]' || { echo "30 pt: die Titelleiste wuchs nicht"; exit 1; }
warte 'lage; [ "$(grep "^lage " "$work/probe.out" | tail -1 | awk "{print \$4}")" -gt "$jetzt" ] && einig' 120 ||
  { echo "30 pt: die Meldung wurde nicht breiter"; exit 1; }
read -r nx ny nb <<<"$(grep '^lage ' "$work/probe.out" | tail -1 | awk '{print $2, $3, $4}')"
[ "$ny" = "$y" ] && [ $((nx + nb)) = $((x + jetzt)) ] ||
  { echo "30 pt: die Meldung ging von $x $y ($jetzt px) nach $nx $ny ($nb px)"; exit 1; }
echo "Halb über den rechten Rand, mit 30 pt $nb px breit: rechts endet sie bei $((nx + nb)), unten bei $ny wie zuvor"
beenden

# The box grows while openbox is held (F6 doubles the program's font in it): openbox's
# answer to the new size and a move that takes the box partly past the screen's right edge
# (as a window manager may answer a resize with a place from before) are both sent before
# the probe, held too, reads either. The box goes back on the screen.
rc Clearlooks "$work/rc.xml" 14
openboxMit --config-file "$work/rc.xml"
zeigen 14
pruefen 14 Festgehalten
warte einig 120 || { echo "Die Probe sah ihre Lage nicht"; exit 1; }
trap 'kill -CONT "$wmpid" "$tpid" 2>/dev/null; aufraeumen' EXIT
groesse() { grep '^lage ' "$work/probe.out" | tail -1 | awk '{print $4, $5}'; }
vorher=$(groesse)
kill -STOP "$wmpid"
xdotool key F6
# Grown, and settled: the same place and size told twice running.
zuletzt=""
warte 'lage; [ "$(groesse)" != "$vorher" ] && [ "$qt $(groesse)" = "$zuletzt" ] || { zuletzt="$qt $(groesse)"; false; }' 120 ||
  { echo "Die Meldung wuchs nicht"; exit 1; }
read -r breit hoch <<<"$(groesse)"
kill -STOP "$tpid"
ziel=$((schirm - breit / 2))
xdotool windowmove "$box" "$ziel" 300
kill -CONT "$wmpid"
warte '[ "$(absolut)" = "$ziel" ] && [ "$(xwininfo -id "$box" | awk "/Width:|Height:/ {printf \"%s \", \$2}")" = "$breit $hoch " ]' ||
  { echo "openbox gab der Meldung Größe und Lage nicht"; exit 1; }
kill -CONT "$tpid"
trap aufraeumen EXIT
lage
messen
[ $((qt - l + rahmen)) -le "$schirm" ] ||
  { echo "Die Meldung blieb bei x=$qt, ihr Rahmen ($rahmen px) reicht über den Bildschirm ($schirm px)"; exit 1; }
warte einig 120 || { echo "Die Meldung kam nicht nach x=$qt"; exit 1; }
echo "Festgehalten: nach x=$ziel verschoben, zurück nach x=$qt"
beenden

# A caption wider than the screen: the box, framed, stays on the screen, where the probe has
# it too. The window manager's answers to its first sizes come in another order each time:
# four boxes, one after the other.
rc Clearlooks "$work/rc.xml" 60
openboxMit --config-file "$work/rc.xml"
schirm=$(xwininfo -root | awk '/Width:/ {print $2}')
links=0
drin() {
  messen && [ "$balken" -gt 0 ] || return 1
  links=$(( $(xwininfo -id "$box" | awk '/Absolute upper-left X:/ {print $4}') - l ))
  [ "$links" -ge 0 ] && [ $((links + rahmen)) -le "$schirm" ]
}
for versuch in 1 2 3 4; do
  zeigen 60
  warte 'drin && einig && drin' 120 ||
    { echo "60 pt, Meldung $versuch: Rahmen $rahmen px ab $links (die Probe: x=$qt) reicht über den Bildschirm ($schirm px)"; exit 1; }
  beenden
done
echo "60 pt: Rahmen $rahmen px ab $links, Bildschirm $schirm px"

rc Clearlooks "$work/rc.xml" 9
openboxMit --config-file "$work/rc.xml"
zeigen 9 24
pruefen 9 Neustart
vorher=$balken
rc Clearlooks "$work/rc.xml" 24
HOME="$work/home" openbox --restart
warte 'messen && [ "$balken" -gt "$vorher" ]' || { echo "Nach dem Neustart wuchs die Titelleiste nicht"; exit 1; }
pruefen 24 Neustart
beenden
echo "ok"
