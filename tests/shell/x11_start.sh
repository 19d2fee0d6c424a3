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

for d in $(seq 90 189); do
  [ -e "/tmp/.X11-unix/X$d" ] || [ -e "/tmp/.X$d-lock" ] || break
done
Xvfb ":$d" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=":$d"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$d" ] && break; sleep 0.1; done
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wmpid=$!
  # A window mapped before the window manager has taken over may never be shown.
  if command -v xprop >/dev/null; then
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      sleep 0.1
    done
  else
    sleep 1
  fi
fi

# Waits up to 20 s for a condition (a command line).
warte() {
  for _ in $(seq 200); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}
