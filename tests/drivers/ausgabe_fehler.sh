#!/usr/bin/env bash
# The drivers' standard output: to a full device they say so and exit 1; to a
# non-blocking pipe whose reader comes late they deliver everything and exit 0.
set -u
asm=$1
disasm=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
fehler() { echo "$*"; exit 1; }

# A report and a disassembly each well beyond a pipe's 64 KiB.
for i in $(seq 3000); do printf '\tfoo%d a\r\n' "$i"; done > "$work/p.a51"
python3 - "$work/bild.hex" <<'PY'
import random, sys
random.seed(7)
data = bytes(random.randrange(256) for _ in range(8192))
with open(sys.argv[1], "w", newline="") as f:
    for a in range(0, len(data), 16):
        chunk = data[a:a + 16]
        rec = bytes([len(chunk), a >> 8, a & 255, 0]) + chunk
        f.write(":" + rec.hex().upper() + "%02X" % (-sum(rec) & 255) + "\r\n")
    f.write(":00000001FF\r\n")
PY

for fall in asm disasm; do
  if [ $fall = asm ]; then cmd=("$asm" --lst "$work/p.a51"); else cmd=("$disasm" "$work/bild.hex"); fi
  "${cmd[@]}" > "$work/$fall.ganz" 2>/dev/null
  [ "$(stat -c %s "$work/$fall.ganz")" -gt 70000 ] || fehler "$fall: Ausgabe zu kurz"
  "${cmd[@]}" > /dev/full 2> "$work/$fall.err"
  ende=$?
  [ $ende = 1 ] || fehler "$fall nach /dev/full: Ende $ende"
  grep -q "Ausgabe nicht geschrieben: " "$work/$fall.err" || fehler "$fall nach /dev/full: $(cat "$work/$fall.err")"
  # The reader begins only once the pipe is full (or the driver has ended).
  python3 - "$work/$fall.ganz" "${cmd[@]}" <<'PY' || fehler "$fall in eine nicht blockierende Pipe"
import fcntl, os, subprocess, sys, termios, array, time
erwartet = open(sys.argv[1], "rb").read()
r, w = os.pipe()
fcntl.fcntl(w, fcntl.F_SETFL, fcntl.fcntl(w, fcntl.F_GETFL) | os.O_NONBLOCK)
groesse = fcntl.fcntl(r, 1032)  # F_GETPIPE_SZ
p = subprocess.Popen(sys.argv[2:], stdout=w, stderr=subprocess.DEVNULL)
os.close(w)
while p.poll() is None:
    n = array.array("i", [0])
    fcntl.ioctl(r, termios.FIONREAD, n)
    if n[0] >= groesse:
        break
    time.sleep(0.01)
bekommen = b""
while True:
    teil = os.read(r, 1 << 16)
    if not teil:
        break
    bekommen += teil
ende = p.wait()
if ende != 0 or bekommen != erwartet:
    print("Ende", ende, "bekommen", len(bekommen), "von", len(erwartet))
    sys.exit(1)
PY
done
echo ok
