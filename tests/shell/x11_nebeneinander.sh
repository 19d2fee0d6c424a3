#!/usr/bin/env bash
# Four end-to-end starts at once: each gets an X server and a window manager of its own
# (a display chosen by looking at lock files was taken twice). Skipped (77) like them.
set -u
for t in Xvfb xdotool xprop; do
  command -v "$t" >/dev/null || { echo "$t fehlt: Test übersprungen"; exit 77; }
done
hier=$(cd "$(dirname "$0")" && pwd)
aus=$(mktemp -d)
mkdir "$aus/r"
trap 'rm -rf "$aus"' EXIT
for i in 1 2 3 4; do
  # Each start holds its server until all four have looked, so none can reuse another's.
  bash -c '. "$1/x11_start.sh"
    echo "$DISPLAY $(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1)" >"$2/r/$3"
    warte "[ \$(ls \"$2/r\" | wc -l) -ge 4 ]"' _ "$hier" "$aus" "$i" >"$aus/log$i" 2>&1 &
done
wait
fehler=0
for i in 1 2 3 4; do
  [ -s "$aus/r/$i" ] || { echo "Start $i:" $(cat "$aus/log$i"); fehler=1; continue; }
  cat "$aus/r/$i"
  if command -v openbox >/dev/null; then
    grep -q "window id" "$aus/r/$i" || { echo "Start $i ohne Fenstermanager"; fehler=1; }
  fi
done
n=$(cut -d' ' -f1 "$aus"/r/[1-4] 2>/dev/null | sort -u | wc -l)
[ "$n" -eq 4 ] || { echo "nur $n verschiedene Anzeigen"; fehler=1; }
exit $fehler
