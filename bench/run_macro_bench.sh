#!/usr/bin/env bash
# The macro pass's cost, as instructions under valgrind (callgrind) and as CPU time.
# Programs: a macro-heavy program of some 14,000 lines (operand macros, macros of
# several statements, macros with parameters, a macro calling one with parameters,
# beside strings, labels and plain statements), the same with one unused name holding
# a blank, and with one of 250 characters; definition-heavy programs whose lines use their macros; 8,000 lines with
# '{' in code and IF/ELSE; texts naming later macros; 200 macros of 20 statements;
# 20,000 macros with parameters; 20,000 long names; a long text in apostrophes used on
# line after line, a new macro defined before each; a chain of 40 macros with
# 200-character names used 320 times on one line; many macros of long texts, each
# used once. Line shapes, each at 500, 1,000
# and 2,000 uses on one line: distinct names in a DB list; the same beside '{' in
# code and an immediate; the same with an unused name holding a blank defined, and
# with one of 4,000 characters holding a blank near its end; calls
# with an immediate argument; texts of several statements; texts naming later macros;
# texts in apostrophes; texts holding '{' in apostrophes on a line that has one too;
# one text in apostrophes used again and again; one text ending with ":" before each
# next use.
# A line's cost should grow with its uses, not with their square.
# Usage: bench/run_macro_bench.sh [BUILD_DIR ...]  (each one's asm51run, in turn)
# A build folder of this checkout (or a new one) is configured and built first; any
# other must already hold its asm51run. With several, a table of instructions, one
# column a build.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build
. bench/bauen.sh
for build in "$@"; do bauen "$build" asm51run tavrin_data; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

makro() {  # $1: what stands in front of the program
  printf '\tcpu 8032\r\n#BYTE X, Y\r\n%s' "$1"
  printf '#DEF SENDE(W) {mov a,(W) : lcall Sende}\r\n'
  printf '#DEF LADE(R,W) {mov (R),#(W)}\r\n'
  printf '#DEF KOP(Q,Z) {mov (Q),(Z)}\r\n'
  printf '#DEF ZWEIMAL(V) {SENDE(V) : SENDE(V)}\r\n'
  printf '#DEF LDP(T) {mov dph,#HIGH(T) : mov dpl,#LOW(T)}\r\n'
  printf '#DEF ENDE {0}\r\n#DEF WERT {#10}\r\n#DEF ZWEI {nop : nop}\r\n'
  for i in $(seq 0 109); do printf '#DEF K%d {mov a,#%d}\r\n' "$i" $((i % 256)); done
  printf '\torg 0\r\n\tljmp Start\r\nSende:\r\n\tmov sbuf,a\r\n\tret\r\nTab:\r\n\tdb 1,2,3\r\nStart:\r\n'
  awk 'BEGIN {
    for (j = 0; j < 13000; j++) {
      k = j % 10
      if (k == 0) printf "\tK%d ; Kommentar\r\n", j % 110
      else if (k == 1) printf "\tSENDE(#%d)\r\n", j % 256
      else if (k == 2) printf "\tLADE(R%d, %d) : nop\r\n", j % 8, j % 256
      else if (k == 3) printf "\tKOP(Y,X)\r\n"
      else if (k == 4) printf "\tmov r0,WERT : ZWEI\r\n"
      else if (k == 5) printf "\tZWEIMAL(#%d)\r\n", j % 256
      else if (k == 6) printf "\tLDP(Tab)\r\n"
      else if (k == 7) printf "\tdb %c%d: a, b%c, ENDE\r\n", 39, j, 39
      else if (k == 8) printf "\tmov a,#%d\r\n", j % 256
      else printf "L%d:\r\n\tsjmp L%d\r\n", j, j
    }
    printf "Schluss:\r\n\tsjmp Schluss\r\n"
  }'
}
makro '' >"$work/Makro.a51"
makro $'#DEF LED AN {setb p1.0}\r\n' >"$work/MakroNameMitLeerzeichen.a51"
makro "$(awk 'BEGIN { printf "#DEF "; for (i = 0; i < 248; i++) printf "N"; printf " X {1}\r\n" }')" >"$work/MakroLangerName.a51"

# Definition-heavy programs: 10,000 definitions and 10,000 uses; each definition
# behind "nop :"; 20,000 definitions alone; four lines of 500 definitions each (then
# their uses).
awk 'BEGIN { printf "\tcpu 8032\r\n"; for (i = 0; i < 10000; i++) printf "#DEF K%d {%d}\r\n", i, i % 256
             for (i = 0; i < 10000; i++) printf "\tdb K%d\r\n", i }' >"$work/Defs10000.a51"
awk 'BEGIN { printf "\tcpu 8032\r\n"; for (i = 0; i < 10000; i++) printf "\tnop : #DEF K%d {%d}\r\n", i, i % 256
             for (i = 0; i < 10000; i++) printf "\tdb K%d\r\n", i }' >"$work/NachNop.a51"
awk 'BEGIN { printf "\tcpu 8032\r\n"; for (i = 0; i < 20000; i++) printf "#DEF K%d {%d}\r\n", i, i % 256 }' >"$work/Defs20000.a51"
awk 'BEGIN { printf "\tcpu 8032\r\n"
             for (z = 0; z < 4; z++) { printf "#DEF K%d_0 {0}", z; for (i = 1; i < 500; i++) printf " : #DEF K%d_%d {%d}", z, i, i % 256; printf "\r\n" }
             for (z = 0; z < 4; z++) for (i = 0; i < 500; i++) printf "\tdb K%d_%d\r\n", z, i }' >"$work/Zeilen500.a51"
# 8,000 lines with "{" in code, an immediate and IF/ELSE.
awk 'BEGIN { printf "\tcpu 8032\r\n#DEF M {1}\r\n"
             for (j = 0; j < 2000; j++) {
               printf "\tIF A=#0 THEN\r\n"
               printf "\tmov a,#%c{%c : mov r0,#0+M : mov r1,#1+M : db M\r\n", 39, 39
               printf "\tELSE\r\n\tmov a,#%c{%c : mov r0,#2+M : db M, M\r\n\tEND IF\r\n", 39, 39
             } }' >"$work/KlammerIf.a51"
# Texts naming later macros: U0 {U1+1} ... U50 {1}, 10,000 uses.
awk 'BEGIN { printf "\tcpu 8032\r\n"; for (i = 0; i < 50; i++) printf "#DEF U%d {U%d+1}\r\n", i, i + 1
             printf "#DEF U50 {1}\r\n"; for (j = 0; j < 10000; j++) printf "\tmov a,#U0\r\n\tdb U%d\r\n", j % 51 }' >"$work/Kette.a51"
# 200 macros of 20 statements each, used on 10,000 lines.
awk 'BEGIN { printf "\tcpu 8032\r\n"
             for (i = 0; i < 200; i++) { printf "#DEF M%d {nop", i; for (k = 1; k < 20; k++) printf " : inc r%d", k % 8; printf "}\r\n" }
             for (j = 0; j < 10000; j++) printf "\tM%d\r\n", j * 7 % 200 }' >"$work/Texte20.a51"
# 20,000 macros with parameters and 12,000 calls (a file holds at most 32,767 lines).
awk 'BEGIN { printf "\tcpu 8032\r\n"; for (i = 0; i < 20000; i++) printf "#DEF P%d(A,B) {mov (A),#(B)}\r\n", i
             for (j = 0; j < 12000; j++) printf "\tP%d(r%d, %d)\r\n", j * 7 % 20000, j % 8, j % 256 }' >"$work/Parameter20000.a51"
# 20,000 long names and 12,000 uses.
awk 'BEGIN { printf "\tcpu 8032\r\n"; for (i = 0; i < 20000; i++) printf "#DEF EIN_RECHT_LANGER_NAME_FUER_DEN_WERT_%05d {%d}\r\n", i, i % 256
             for (j = 0; j < 12000; j++) printf "\tdb EIN_RECHT_LANGER_NAME_FUER_DEN_WERT_%05d\r\n", j * 7 % 20000 }' >"$work/LangeNamen.a51"
# A text in apostrophes of 180 words used on 3,000 lines, a macro defined before each
# whose name begins as a word of the text does.
awk 'BEGIN { a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
             printf "\tcpu 8032\r\n#DEF T {%c", 39
             for (i = 0; i < 180; i++) printf "%s%sq", i ? " " : "", substr(a, i % 62 + 1, 1)
             printf "%c}\r\n", 39
             for (j = 0; j < 3000; j++) { printf "#DEF Z%d {1}\r\n\tdb T\r\n", j; if (j % 100 == 99) printf "\torg 0\r\n" } }' \
  >"$work/TextNeueNamen.a51"
# 40 macros of 200-character names, each text the next name, used 320 times on one line.
awk 'BEGIN { printf "\tcpu 8032\r\n"; x = ""; for (i = 0; i < 194; i++) x = x "X"
             for (k = 0; k < 40; k++) { printf "#DEF M%s%05d {", x, k; if (k < 39) printf "M%s%05d}\r\n", x, k + 1; else printf "1}\r\n" }
             printf "\tdb "; for (u = 0; u < 320; u++) printf "%sM%s%05d", u ? "," : "", x, 0; printf "\r\n" }' \
  >"$work/LangeNamenKette.a51"
# Many macros of long texts after one short one, each used once (bench/lange_texte.sh):
# words that begin as its name does, words that go on otherwise, words that begin none.
lange="A_1000_1000 A_500_1500 A_3000_300 A_500_3000 AQ_1000_1000 Q_1000_1000"
for l in $lange; do IFS=_ read -r wort n w <<<"$l"; bench/lange_texte.sh "$wort" "$n" "$w" >"$work/LangeTexte_$l.a51"; done
programme="Makro MakroNameMitLeerzeichen MakroLangerName Defs10000 NachNop Defs20000 Zeilen500 KlammerIf Kette Texte20 Parameter20000 LangeNamen TextNeueNamen LangeNamenKette"
for l in $lange; do programme="$programme LangeTexte_$l"; done

# One line of n uses, by shape.
zeile() {  # $1 shape, $2 n
  awk -v form="$1" -v n="$2" 'BEGIN {
    printf "\tcpu 8032\r\n"
    if (form == "Leerzeichen") printf "#DEF LED AN {setb p1.0}\r\n"
    if (form == "LangerName") { printf "#DEF "; for (i = 0; i < 3999; i++) printf "N"; printf " X {1}\r\n" }
    if (form == "Aufrufe") printf "#DEF SETZE(W) {mov a,(W)}\r\n"
    else if (form == "Kette") { for (i = 0; i < 50; i++) printf "#DEF U%d {U%d+1}\r\n", i, i + 1; printf "#DEF U50 {1}\r\n" }
    else if (form == "Anweisungen") for (i = 0; i < n; i++) printf "#DEF K%d {nop : inc r%d}\r\n", i, i % 8
    else if (form == "Hochkomma") for (i = 0; i < n; i++) printf "#DEF K%d {%cA%c}\r\n", i, 39, 39
    else if (form == "ZitatText") for (i = 0; i < n; i++) printf "#DEF K%d {%c{%c,%d}\r\n", i, 39, 39, i % 256
    else if (form == "GleicherText") printf "#DEF Z {%cA%c}\r\n", 39, 39
    else if (form == "Doppelpunkt") printf "#DEF C {nop :}\r\n"
    else for (i = 0; i < n; i++) printf "#DEF K%d {%d}\r\n", i, i % 256
    if (form == "Liste" || form == "Leerzeichen" || form == "LangerName" || form == "Hochkomma") { printf "\tdb 0"; for (i = 0; i < n; i++) printf ", K%d", i }
    else if (form == "ZitatText") { printf "\tdb %c{%c", 39, 39; for (i = 0; i < n; i++) printf ",K%d", i; printf ",%c}%c", 39, 39 }
    else if (form == "GleicherText") { printf "\tdb 0"; for (i = 0; i < n; i++) printf ",Z" }
    else if (form == "Doppelpunkt") { printf "\t"; for (i = 0; i < n; i++) printf "C "; printf "nop" }
    else if (form == "Klammer") { printf "\tmov a,#%c{%c : mov r1,#1", 39, 39; for (i = 0; i < n; i++) printf " : mov r0,K%d", i }
    else if (form == "Aufrufe") { printf "\tmov a,#%c{%c", 39, 39; for (i = 0; i < n; i++) printf " : SETZE(#%d)", i % 256 }
    else if (form == "Anweisungen") { printf "\tK0"; for (i = 1; i < n; i++) printf " : K%d", i }
    else if (form == "Kette") { printf "\tdb U0"; for (i = 1; i < n; i++) printf ", U%d", i % 51 }
    printf "\r\n"
  }' >"$work/Zeile_$1_$2.a51"
}
formen="Liste Klammer Leerzeichen LangerName Aufrufe Anweisungen Kette Hochkomma ZitatText GleicherText Doppelpunkt"
for form in $formen; do for n in 500 1000 2000; do zeile "$form" "$n"; done; done

# Instructions of each build on each program, several valgrind runs at once
# (TAVRIN_BENCH_JOBS, 4 by default); "-" without valgrind.
befehle() {  # $1 build index, $2 build, $3 program
  mkdir -p "$work/b$1"
  cp "$work/$3.a51" "$work/b$1/"
  if command -v valgrind >/dev/null; then
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$2/tests/asm51run" --lst --hex "$work/b$1/$3.a51" 2>&1 >/dev/null |
      sed -n 's/.*I *refs: *//p' | tr -d ',' >"$work/befehle_$1_$3"
  else
    echo - >"$work/befehle_$1_$3"
  fi
}
export -f befehle
export work
alle="$programme"
for form in $formen; do for n in 500 1000 2000; do alle="$alle Zeile_${form}_$n"; done; done
k=0
for build in "$@"; do
  for p in $alle; do printf '%s\n%s\n%s\n' "$k" "$build" "$p"; done
  k=$((k + 1))
done | xargs -d '\n' -n 3 -P "${TAVRIN_BENCH_JOBS:-4}" bash -c 'befehle "$@"' _

echo "Quelle: $(wc -l <"$work/Makro.a51") Zeilen"
for build in "$@"; do
  echo "== $build"
  if command -v perf >/dev/null && perf stat -e task-clock true 2>/dev/null; then
    perf stat -r 20 -e task-clock taskset -c 0 "$build/tests/asm51run" --lst --hex "$work/Makro.a51" 2>&1 >/dev/null |
      grep -E "task-clock|elapsed"
  fi
  /usr/bin/time -o "$work/zeit" -f "asm51run: %e s wall, %U s user, %S s sys, %M KB max RSS" taskset -c 0 "$build/tests/asm51run" --lst --hex "$work/Makro.a51" >/dev/null
  cat "$work/zeit"
  grep -c ';>err' "$work/Makro.l51" | sed 's/^/Zeilen mit Meldung: /' || true
  # The definition-heavy programs use their macros: no row without a definition.
  for p in Defs10000 NachNop LangeNamen; do
    "$build/tests/asm51run" --lst "$work/$p.a51" >/dev/null
    echo "$p: $(grep -c ';>err' "$work/$p.l51" || true) Zeilen mit Meldung"
  done
done

echo
printf '%-26s' "Befehle"
for build in "$@"; do printf ' %16s' "$(basename "$(dirname "$build")")/$(basename "$build")"; done
printf '\n'
for p in $alle; do
  printf '%-26s' "${p#Zeile_}"
  k=0
  for build in "$@"; do printf ' %16s' "$(cat "$work/befehle_${k}_$p")"; k=$((k + 1)); done
  printf '\n'
done
