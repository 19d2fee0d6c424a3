# Sourced by the end-to-end tests: a work folder ($work) that goes at the end with the
# program under test ($tpid), Xvfb on a free display and, where installed, openbox,
# waited for until the window manager has taken over. Without Xvfb or xdotool the
# test is skipped (77).
for t in Xvfb xdotool; do
  command -v "$t" >/dev/null || { echo "$t fehlt: Test übersprungen"; exit 77; }
done
work=$(mktemp -d)
xpid="" wmpid="" tpid=""
aufraeumen() {
  for p in $tpid $wmpid $xpid; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap aufraeumen EXIT

# Waits for a condition (a command line), by default up to 5 minutes: the bound only
# ends a hang, as a loaded machine may take long.
warte() {
  local ende=$((SECONDS + ${2:-300}))
  until eval "$1"; do
    [ $SECONDS -lt $ende ] || return 1
    sleep 0.1
  done
}

# Xvfb takes a free display itself and names it once it accepts connections: a display
# picked here by looking could be taken by a test started beside this one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/anzeige" >/dev/null 2>&1 &
xpid=$!
warte 'grep -qx "[0-9][0-9]*" "$work/anzeige" || ! kill -0 "$xpid" 2>/dev/null' &&
  grep -qx "[0-9][0-9]*" "$work/anzeige" || { echo "Xvfb kam nicht hoch"; exit 1; }
d=$(cat "$work/anzeige")
export DISPLAY=":$d"
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wmpid=$!
  # A window mapped before the window manager has taken over may never be shown.
  if command -v xprop >/dev/null; then
    warte 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
      { echo "Der Fenstermanager übernahm nicht"; exit 1; }
  else
    sleep 1
  fi
fi

