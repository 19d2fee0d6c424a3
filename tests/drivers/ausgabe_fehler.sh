#!/usr/bin/env bash
# The drivers' standard output: to a full device, a closed descriptor or a file on a
# full file system they say so and exit 1; to a non-blocking pipe whose reader comes
# late they deliver everything and exit 0. The full file system needs a tmpfs mount:
# where that is not allowed, the case is skipped (77) once all else passed.
#   ausgabe_fehler.sh ASM51RUN DISASM51RUN [WIZARDRUN]
set -u
asm=$1
disasm=$2
wizard=${3-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
fehler() { echo "$*"; exit 1; }
voll=$work/voll
mkdir "$voll"
gemountet=false
if mount -t tmpfs -o size=64k,mode=0755 tmpfs "$voll" 2>/dev/null; then
  gemountet=true
  trap 'umount -l "$voll"; rm -rf "$work"' EXIT
else
  echo "kein tmpfs: der Fall des vollen Dateisystems wird übersprungen"
fi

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

faelle=(asm disasm)
[ -n "$wizard" ] && faelle+=(wizard)
for fall in "${faelle[@]}"; do
  case $fall in
    asm) cmd=("$asm" --lst "$work/p.a51") ;;
    disasm) cmd=("$disasm" "$work/bild.hex") ;;
    # A preview beyond a page of the full file system: the first write goes in part.
    wizard) cmd=("$wizard" Assistent552 "ICCheck1(0)=1" "ICheck1(5)=1" ICheck3=1 "ICheck1(0)=1" "ICheck1(1)=1"
                 "ICheck1(2)=1" "ICheck1(3)=1" "ICheck1(4)=1" "ICheck1(6)=1" "ICheck1(7)=1") ;;
  esac
  "${cmd[@]}" > "$work/$fall.ganz" 2>/dev/null
  [ "$(stat -c %s "$work/$fall.ganz")" -gt 4096 ] || fehler "$fall: Ausgabe zu kurz"
  ziele=(/dev/full geschlossen)
  $gemountet && ziele+=("$voll/aus")
  for ziel in "${ziele[@]}"; do
    if [ "$ziel" = geschlossen ]; then
      # Refused as closed: no descriptor the driver opened took its number.
      LC_ALL=C "${cmd[@]}" >&- 2> "$work/$fall.err"
      ende=$?
      grep -q "Ausgabe nicht geschrieben: Bad file descriptor" "$work/$fall.err" ||
        fehler "$fall nach $ziel: $(cat "$work/$fall.err")"
    elif [ "$ziel" = /dev/full ]; then
      "${cmd[@]}" > /dev/full 2> "$work/$fall.err"
      ende=$?
    else
      # Full but for one page.
      rm -f "$voll"/*
      dd if=/dev/zero of="$voll/fueller" bs=4096 2>/dev/null
      dd if=/dev/zero of="$voll/frei" bs=4096 count=1 2>/dev/null
      rm "$voll/frei"
      "${cmd[@]}" > "$ziel" 2> "$work/$fall.err"
      ende=$?
    fi
    [ $ende = 1 ] || fehler "$fall nach $ziel: Ende $ende"
    grep -q "Ausgabe nicht geschrieben: " "$work/$fall.err" || fehler "$fall nach $ziel: $(cat "$work/$fall.err")"
  done
  # The reader begins only once the pipe is full (or the driver has ended); a filler
  # of whole pages written first leaves one page, less room than the output takes.
  python3 - "$work/$fall.ganz" "${cmd[@]}" <<'PY' || fehler "$fall in eine nicht blockierende Pipe"
import array, fcntl, os, re, subprocess, sys, termios, time
erwartet = open(sys.argv[1], "rb").read()
r, w = os.pipe()
fcntl.fcntl(w, fcntl.F_SETFL, fcntl.fcntl(w, fcntl.F_GETFL) | os.O_NONBLOCK)
groesse = fcntl.fcntl(r, 1032)  # F_GETPIPE_SZ
fueller = b"f" * (groesse - os.sysconf("SC_PAGE_SIZE"))
os.write(w, fueller)
erwartet = fueller + erwartet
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
# The wizard's program begins with the time it was made.
zeit = re.compile(rb"\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d")
if ende != 0 or zeit.sub(b"", bekommen) != zeit.sub(b"", erwartet):
    print("Ende", ende, "bekommen", len(bekommen), "von", len(erwartet))
    sys.exit(1)
PY
done
$gemountet || exit 77
echo ok
