#!/usr/bin/env bash
# Names with umlauts: a source in Windows-1252 beside its include files in a folder
# "Läufe" (UTF-8 on disk). The include is found; the report (printed in UTF-8) and the
# listing (Windows-1252) name the folder as "Läufe", also in a message of a missing file.
set -u
prog=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
fehler() { echo "$*"; exit 1; }

ordner="$work/Läufe"
mkdir "$ordner"
printf '\tinc r0\r\n' > "$ordner/Zähler.inc"
# "#include Zähler.inc", "#include ZÄHLER.INC", "#include 'fehltü.inc'", "#include 'Zähler.inc'"
# with ä, Ä and ü as Windows-1252 bytes.
printf '#include Z\xe4hler.inc\r\n#include Z\xc4HLER.INC\r\n#include '"'"'fehlt\xfc.inc'"'"'\r\n' > "$ordner/p.a51"
printf '#include '"'"'%s/Z\xe4hler.inc'"'"'\r\n\tnop\r\n' "$work/L"$'\xe4'"ufe" >> "$ordner/p.a51"

"$prog" --lst --hex "$ordner/p.a51" > "$work/out" 2>&1
grep -qF ";>err66 Include-Datei nicht gefunden: $ordner/fehltü.inc" "$work/out" || fehler "err66: $(cat "$work/out")"
grep -qF "  1: $ordner/Zähler.inc" "$work/out" || fehler "Liste: $(cat "$work/out")"
[ "$(grep -c "err" "$work/out")" = 1 ] || fehler "Meldungen: $(cat "$work/out")"
# Three times "inc r0" (08), then "nop" (00).
grep -q "^:0400000008080800" "$ordner/p.z51" || fehler "HEX: $(cat "$ordner/p.z51")"
# The listing is Windows-1252: the folder as "L\xE4ufe", not as its UTF-8 bytes.
LC_ALL=C grep -qF "$(printf '  1: %s/L\xe4ufe/Z\xe4hler.inc' "$work")" "$ordner/p.l51" || fehler "Listing: $(iconv -f cp1252 -t utf-8 "$ordner/p.l51")"
LC_ALL=C grep -q $'\xc3\xa4' "$ordner/p.l51" && fehler "Listing mit UTF-8: $(cat "$ordner/p.l51")"
exit 0
