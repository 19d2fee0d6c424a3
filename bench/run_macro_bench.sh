#!/usr/bin/env bash
# Times asm51run on a macro-heavy program: 120 definitions (operand macros, macros of
# several statements, macros with parameters, a macro calling one with parameters) and
# some 14,000 lines (56 KiB of code) that call them beside strings, labels and plain statements;
# then lines of 20, 150 and 2,000 macro uses beside a "{" in code (instructions under
# valgrind where it is installed, and CPU time).
# Usage: bench/run_macro_bench.sh [BUILD_DIR ...]  (each one's asm51run, in turn)
# A build folder of this checkout (or a new one) is configured and built first; any
# other must already hold its asm51run.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build
. bench/bauen.sh
for build in "$@"; do bauen "$build" asm51run tavrin_data; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  printf '\tcpu 8032\r\n#BYTE X, Y\r\n'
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
} >"$work/Makro.a51"
# Long lines with a "{" in code: a line's cost should follow its length, not its
# length times the macros in it. One line of 20 and one of 150 uses, ten of 2,000.
lange() {
  awk -v n="$1" -v zeilen="$2" 'BEGIN {
    printf "\tcpu 8032\r\n"
    for (i = 0; i < n; i++) printf "#DEF K%d {%d}\r\n", i, i % 256
    for (z = 0; z < zeilen; z++) {
      printf "\tmov a,#%c{%c", 39, 39
      for (i = 0; i < n; i++) printf " : mov r0,K%d", i
      printf "\r\n"
    }
  }' >"$work/Lang$1.a51"
}
lange 20 1
lange 150 1
lange 2000 10
# Definition-heavy programs: 10,000 definitions and 10,000 uses; each definition
# behind "nop :"; 20,000 definitions alone; four lines of 500 definitions each (then
# their uses); one line of N distinct uses, for the growth with N.
awk 'BEGIN { printf "\tcpu 8032\r\n"; for (i = 0; i < 10000; i++) printf "#DEF K%d {%d}\r\n", i, i % 256
             for (i = 0; i < 10000; i++) printf "\tmov a,#K%d\r\n", i }' >"$work/Defs10000.a51"
awk 'BEGIN { printf "\tcpu 8032\r\n"; for (i = 0; i < 10000; i++) printf "\tnop : #DEF K%d {%d}\r\n", i, i % 256
             for (i = 0; i < 10000; i++) printf "\tmov a,#K%d\r\n", i }' >"$work/NachNop.a51"
awk 'BEGIN { printf "\tcpu 8032\r\n"; for (i = 0; i < 20000; i++) printf "#DEF K%d {%d}\r\n", i, i % 256 }' >"$work/Defs20000.a51"
awk 'BEGIN { printf "\tcpu 8032\r\n"
             for (z = 0; z < 4; z++) { printf "#DEF K%d_0 {0}", z; for (i = 1; i < 500; i++) printf " : #DEF K%d_%d {%d}", z, i, i % 256; printf "\r\n" }
             for (z = 0; z < 4; z++) for (i = 0; i < 500; i++) printf "\tmov a,#K%d_%d\r\n", z, i }' >"$work/Zeilen500.a51"
verschiedene() {
  awk -v n="$1" 'BEGIN { printf "\tcpu 8032\r\n"; for (i = 0; i < n; i++) printf "#DEF K%d {%d}\r\n", i, i % 256
                         printf "\tdb 0"; for (i = 0; i < n; i++) printf ", K%d", i; printf "\r\n" }' >"$work/Verschieden$1.a51"
}
for n in 1000 2000 4000 8000; do verschiedene $n; done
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
  for n in 20 150 2000; do
    if command -v valgrind >/dev/null; then
      valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/tests/asm51run" --lst --hex "$work/Lang$n.a51" 2>&1 >/dev/null |
        sed -n "s/.*I *refs: */Lange Zeilen, $n Makros: Befehle /p"
    fi
    /usr/bin/time -o "$work/zeit" -f "Lange Zeilen, $n Makros: %U s user" taskset -c 0 "$build/tests/asm51run" --lst --hex "$work/Lang$n.a51" >/dev/null
    cat "$work/zeit"
  done
  if command -v valgrind >/dev/null; then
    for p in Makro Defs10000 NachNop Defs20000 Zeilen500 Verschieden1000 Verschieden2000 Verschieden4000 Verschieden8000; do
      valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/tests/asm51run" --lst --hex "$work/$p.a51" 2>&1 >/dev/null |
        sed -n "s/.*I *refs: */$p: Befehle /p"
    done
  fi
done
