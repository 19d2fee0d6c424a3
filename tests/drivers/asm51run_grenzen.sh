#!/usr/bin/env bash
# asm51run refuses a huge source at once, without copying it to its temporary
# folder, refuses a FIFO at an output's name at once, and a run ended by SIGTERM
# leaves no temporary folder behind.
set -u
prog=$1
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
fehler() { echo "$*"; exit 1; }

# A 1 GB sparse file: refused with its size as the reason (the timeouts only end a hang).
truncate -s 1G "$work/riesig.a51"
timeout 300 "$prog" "$work/riesig.a51" >/dev/null 2>"$work/err"
rc=$?
[ $rc -eq 1 ] || fehler "riesig: exit $rc: $(cat "$work/err")"
grep -q "Fehler Nummer 7 wurde ausgelöst von Tavrin" "$work/err" || fehler "riesig: $(cat "$work/err")"
grep -qF "Datei zu groß: $work/riesig.a51" "$work/err" || fehler "riesig: $(cat "$work/err")"
[ -z "$(ls -A "$TMPDIR")" ] || fehler "riesig: left $(ls "$TMPDIR")"

# A FIFO at each output's name: refused at once, with a message naming it.
printf '\tmov a, #1\r\n\tsjmp $\r\n' > "$work/prog.a51"
for ext in l51 b51 z51 s51; do
  rm -f "$work"/prog.[lbzs]51
  mkfifo "$work/prog.$ext"
  timeout 300 "$prog" --lst --bin --hex --sym "$work/prog.a51" >/dev/null 2>"$work/err"
  rc=$?
  [ $rc -eq 1 ] || fehler "fifo $ext: exit $rc: $(cat "$work/err")"
  grep -qF "Keine gewöhnliche Datei (Verzeichnis, Gerät oder Pipe): $work/prog.$ext" "$work/err" ||
    fehler "fifo $ext: $(cat "$work/err")"
  [ -p "$work/prog.$ext" ] || fehler "fifo $ext: replaced"
  rm "$work/prog.$ext"
done

# A long run (each line a macro that never settles), ended while it works.
printf '#DEF X {X X}\r\n' > "$work/lang.a51"
yes $'\tX\r' | head -n 30000 >> "$work/lang.a51"
"$prog" "$work/lang.a51" >/dev/null 2>&1 &
pid=$!
# Until its temporary copy is there (or it has ended); the bound only ends a hang.
ende=$((SECONDS + 300))
until [ -e "$TMPDIR"/asm51run-*/TmpFile.tmp ] || ! kill -0 "$pid" 2>/dev/null || [ $SECONDS -ge $ende ]; do
  sleep 0.05
done
[ -e "$TMPDIR"/asm51run-*/TmpFile.tmp ] || fehler "lang: no temporary copy seen"
kill -TERM "$pid"
wait "$pid"
rc=$?
pid=""
[ $rc -eq 143 ] || fehler "lang: exit $rc, not ended by SIGTERM"
[ -z "$(ls -A "$TMPDIR")" ] || fehler "lang: left $(ls -R "$TMPDIR")"
echo ok
