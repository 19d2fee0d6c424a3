#!/usr/bin/env bash
# Another user slowing a user's compiles in a shared folder (sticky, as /tmp): a
# compile of the user is killed at its first swap, which leaves a copy of the HEX
# file under a hidden name; the other user then makes every other fixed hidden name
# of the HEX file and holds a lock on whatever of that copy they can open. Each of
# the user's next compiles is timed (wall clock and CPU), against the same compile
# in a folder of the user's own.
# Usage (as root, to become the two users): bench/run_foreign_lock_bench.sh
# [BUILD_DIR ...]; RUNS from the environment (default 10); the users' ids from
# NUTZER and ANDERER (default 4343 and 4242; no passwd entry needed).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" != 0 ]; then
  echo "run_foreign_lock_bench.sh läuft nur als root: es wird zu den Nutzern ${NUTZER:-4343} und ${ANDERER:-4242} (sudo bench/run_foreign_lock_bench.sh)." >&2
  exit 1
fi
command -v setpriv >/dev/null || { echo "setpriv fehlt (apt-get install util-linux)" >&2; exit 1; }
runs=${RUNS:-10}
nutzer=${NUTZER:-4343}
anderer=${ANDERER:-4242}
# A root without the rights of one (a user namespace mapping only itself, a container
# without CAP_SETUID or CAP_CHOWN) cannot become the two users: say so before building.
probe=$(mktemp)
for u in "$nutzer" "$anderer"; do
  if ! chown "$u:$u" "$probe" 2>/dev/null ||
    ! setpriv --reuid="$u" --regid="$u" --clear-groups -- test -O "$probe" 2>/dev/null; then
    rm -f "$probe"
    echo "run_foreign_lock_bench.sh kann nicht laufen: root kann hier nicht zum Nutzer $u wechseln oder ihm eine Datei geben (Nutzernamensraum oder fehlende Rechte CAP_SETUID/CAP_CHOWN?)." >&2
    exit 1
  fi
done
rm -f "$probe"
[ $# -gt 0 ] || set -- build
. bench/bauen.sh
for build in "$@"; do bauen "$build" asm51run tavrin_data; done
command -v strace >/dev/null || { echo "strace fehlt (apt-get install strace)" >&2; exit 1; }
work=$(mktemp -d)
holders=()
trap 'for h in "${holders[@]}"; do kill "$h" 2>/dev/null; done; rm -rf "$work"' EXIT
chmod 755 "$work"
als() { local u=$1; shift; setpriv --reuid="$u" --regid="$u" --clear-groups -- "$@"; }
# Holds a lock on the file named, as long as it runs: one process, ended by its id.
halter='import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDONLY)
fcntl.flock(fd, fcntl.LOCK_EX)
time.sleep(1e6)'

for build in "$@"; do
  bin=$(realpath "$build/tests/asm51run")
  for ort in eigen geteilt; do
    d=$work/$ort
    rm -rf "$d"
    mkdir -m 1777 "$d"
    mkdir -p -m 1777 "$work/tmp"
    printf '\torg 0\r\nStart:\tmov a,#1\r\n\tsjmp Start\r\n' >"$d/Big.a51"
    chown "$nutzer" "$d/Big.a51"
    als "$nutzer" env TMPDIR="$work/tmp" "$bin" --hex "$d/Big.a51" >/dev/null
    if [ "$ort" = geteilt ]; then
      als "$nutzer" env TMPDIR="$work/tmp" strace -qq -o /dev/null -P "$d/Big.z51" \
        -e trace=renameat2,rename -e inject=renameat2,rename:signal=SIGKILL:when=1 "$bin" --hex "$d/Big.a51" >/dev/null 2>&1 || true
      links=$(cd "$d" && ls -A | grep -c 'tavrin-kopie' || true)
      for i in 0 1 2 3 4 5 6 7; do
        n=$d/.Big.z51.tavrin-kopie-$i
        if [ -e "$n" ]; then
          # The left copy: held where the other user can open it.
          setpriv --reuid="$anderer" --regid="$anderer" --clear-groups -- /usr/bin/python3 -c "$halter" "$n" \
            </dev/null >/dev/null 2>&1 &
          holders+=($!)
          # Until it holds the lock, or has ended (it could not open the copy).
          while kill -0 "${holders[-1]}" 2>/dev/null && flock -n "$n" true; do sleep 0.05; done
        else
          als "$anderer" touch "$n"
        fi
      done
      echo "$build: links by the kill: $links, $(cd "$d" && ls -A | grep -c 'tavrin-kopie') hidden names now"
    fi
    stats=$work/zeit
    : >"$stats"
    chown "$nutzer" "$stats"
    for r in $(seq "$runs"); do
      als "$nutzer" env TMPDIR="$work/tmp" /usr/bin/time -f '%e %U %S %x' -a -o "$stats" "$bin" --hex "$d/Big.a51" >/dev/null || true
    done
    awk -v b="$build" -v o="$ort" '{ w += $1; c += $2 + $3; f += $4 != 0 } END { printf "%s, %s: %d Laeufe, %d fehlgeschlagen, je %.3f s Wanduhr, %.3f s CPU\n", b, o, NR, f, w / NR, c / NR }' "$stats"
    for h in "${holders[@]}"; do kill "$h" 2>/dev/null || true; done
    holders=()
  done
done
