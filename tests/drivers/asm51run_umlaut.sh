#!/usr/bin/env bash
# Names with umlauts: a source in Windows-1252 beside its include files in a folder
# "Läufe" (UTF-8 on disk). The include is found; the report (printed in UTF-8) and the
# listing (Windows-1252) name the folder as "Läufe", also in a message of a missing file.
# Then names stored in Windows-1252 bytes, as an old archive unpacks them: "#include
# Zähler.inc" (in any case), "#cpu" and "#part of" still find their files; a name that
# exists in UTF-8 too takes the UTF-8 file. Report and listing show such a name's letters.
set -u
prog=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
fehler() { echo "$*"; exit 1; }
# The work folder as Windows-1252 texts (sources, listings) write it: TMPDIR may hold umlauts.
work1252=$(printf '%s' "$work" | iconv -f utf-8 -t cp1252) || fehler "TMPDIR not in Windows-1252: $work"

ordner="$work/Läufe"
mkdir "$ordner"
printf '\tinc r0\r\n' > "$ordner/Zähler.inc"
# "#include Zähler.inc", "#include ZÄHLER.INC", "#include 'fehltü.inc'", "#include 'Zähler.inc'"
# with ä, Ä and ü as Windows-1252 bytes.
printf '#include Z\xe4hler.inc\r\n#include Z\xc4HLER.INC\r\n#include '"'"'fehlt\xfc.inc'"'"'\r\n' > "$ordner/p.a51"
printf '#include '"'"'%s/Z\xe4hler.inc'"'"'\r\n\tnop\r\n' "$work1252/L"$'\xe4'"ufe" >> "$ordner/p.a51"

"$prog" --lst --hex "$ordner/p.a51" > "$work/out" 2>&1
grep -qF ";>err66 Include-Datei nicht gefunden: $ordner/fehltü.inc" "$work/out" || fehler "err66: $(cat "$work/out")"
grep -qF "  1: $ordner/Zähler.inc" "$work/out" || fehler "Liste: $(cat "$work/out")"
[ "$(grep -c "err" "$work/out")" = 1 ] || fehler "Meldungen: $(cat "$work/out")"
# Three times "inc r0" (08), then "nop" (00).
grep -q "^:0400000008080800" "$ordner/p.z51" || fehler "HEX: $(cat "$ordner/p.z51")"
# The listing is Windows-1252: the folder as "L\xE4ufe", not as its UTF-8 bytes.
LC_ALL=C grep -qF "$(printf '  1: %s/L\xe4ufe/Z\xe4hler.inc' "$work1252")" "$ordner/p.l51" || fehler "Listing: $(iconv -f cp1252 -t utf-8 "$ordner/p.l51")"
LC_ALL=C grep -q $'\xc3\xa4' "$ordner/p.l51" && fehler "Listing mit UTF-8: $(cat "$ordner/p.l51")"

ordner="$work/roh/Läufe"
mkdir -p "$ordner"
printf '\tinc r0\r\n' > "$ordner/Z"$'\xe4'"hler.inc"
printf '\tinc r1\r\n' > "$ordner/"$'\xd6'"l.inc"
printf '\tinc r2\r\n' > "$ordner/Öl.inc"
printf 'SFR\r\n90 PORTX\r\n' > "$ordner/T"$'\xfc'"r.cpu"
printf ':00000001FF\r\n' > "$ordner/"$'\xe4'".z51"
# The source is itself named in bytes ("ä.a51"); its HEX output would be the project file.
quelle="$ordner/"$'\xe4'".a51"
printf '#cpu = ./T\xfcr\r\n#include Z\xe4hler.inc\r\n#include Z\xc4HLER.INC\r\n#include \xd6l.inc\r\n' > "$quelle"
printf "#part of '\\xe4.z51'\\r\\n\\tmov PORTX,a\\r\\n" >> "$quelle"

"$prog" --lst --hex --bin "$quelle" > "$work/out" 2>&1 || fehler "rc $?: $(cat "$work/out")"
grep -q "err" "$work/out" && fehler "Meldungen: $(cat "$work/out")"
# A name in bytes shows as its letters: "Zähler.inc" in the report and in the listing.
grep -qF "  1: $ordner/Zähler.inc" "$work/out" || fehler "Liste roh: $(cat "$work/out")"
LC_ALL=C grep -qF "$(printf '  1: %s/roh/L\xe4ufe/Z\xe4hler.inc' "$work1252")" "$ordner/"$'\xe4'".l51" || fehler "Listing roh: $(iconv -f cp1252 -t utf-8 "$ordner/"$'\xe4'".l51")"
grep -qF "Ausgabedatei nicht geschrieben, sie wird beim Assemblieren gelesen" "$work/out" || fehler "Projektdatei: $(cat "$work/out")"
[ "$(cat "$ordner/"$'\xe4'".z51")" = $':00000001FF\r' ] || fehler "Projektdatei überschrieben"
# inc r0 twice (08 08), inc r2 from the UTF-8 "Öl.inc" (0A), mov PORTX,a (F5 90).
[ "$(od -An -tx1 "$ordner/"$'\xe4'".b51" | tr -d ' \n')" = "08080af590" ] || fehler "Bytes: $(od -An -tx1 "$ordner/"$'\xe4'".b51"); $(cat "$work/out")"

# Each folder level is found as its own name is: a UTF-8 folder inside one named in
# bytes, and the reverse ('Läufe/Öl/a.inc' written in Windows-1252 in the source).
for wie in roh-utf8 utf8-roh; do
  basis="$work/stufen-$wie"
  if [ $wie = roh-utf8 ]; then tief="$basis/L"$'\xe4'"ufe/Öl"; else tief="$basis/Läufe/"$'\xd6'"l"; fi
  mkdir -p "$tief"
  printf '\tinc r3\r\n' > "$tief/a.inc"
  printf "#include 'L\\xe4ufe/\\xd6l/a.inc'\\r\\n\\tnop\\r\\n" > "$basis/p.a51"
  "$prog" --hex "$basis/p.a51" > "$work/out" 2>&1 || fehler "$wie: rc $?: $(cat "$work/out")"
  grep -q "err" "$work/out" && fehler "$wie: $(cat "$work/out")"
  grep -q "^:020000000B00" "$basis/p.z51" || fehler "$wie HEX: $(cat "$basis/p.z51")"
done

# A missing include whose name holds a byte without a letter shows "?" for it.
basis="$work/fehlend"
mkdir -p "$basis"
printf "#include 'Mess\\x81wert.inc'\\r\\n\\tnop\\r\\n" > "$basis/p.a51"
"$prog" --hex "$basis/p.a51" > "$work/out" 2>&1
grep -qF ";>err66 Include-Datei nicht gefunden: $basis/Mess?wert.inc" "$work/out" || fehler "err66: $(cat -v "$work/out")"
# The source line, echoed before it, is the user's own text and keeps its byte.
sed 's/.*;>err66//' "$work/out" | LC_ALL=C grep -q $'\xc2\x81' && fehler "err66 mit Steuerzeichen: $(cat -v "$work/out")"
exit 0
