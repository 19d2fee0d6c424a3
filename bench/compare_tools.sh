#!/usr/bin/env bash
# Side by side, in one run: asm51run with all four outputs on the generated 30,000-line
# program against as31 on the same program translated to its syntax, and
# disasm51run --labels on a 64 KiB image against d52 on the same image.
# The other tools are only timed here; a missing one is skipped.
# Usage: bench/compare_tools.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-20}
cmake -S . -B "$build" -G Ninja -DTAVRIN_BENCH=ON -DTAVRIN_TESTS=ON >/dev/null
cmake --build "$build" -j4 --target asm51run disasm51run gen_asm_bench tavrin_data >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Mean CPU time (user + system) and wall time of `runs` runs of a command, in ms.
mean() {
  local label=$1
  shift
  local t0 t1 c0 c1 me=$BASHPID
  read -r c0 < <(awk '{print $14 + $15 + $16 + $17}' /proc/$me/stat)
  t0=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" >/dev/null 2>&1; done
  t1=$(date +%s%N)
  read -r c1 < <(awk '{print $14 + $15 + $16 + $17}' /proc/$me/stat)
  local tick
  tick=$(getconf CLK_TCK)
  awk -v l="$label" -v w=$(((t1 - t0) / runs)) -v c=$((c1 - c0)) -v n="$runs" -v t="$tick" \
    'BEGIN { printf "%-34s %8.1f ms wall %8.1f ms CPU\n", l, w / 1e6, c * 1000 / t / n }'
}

echo "== Assembler: 30,000-line program, all outputs"
"$build/bench/gen_asm_bench" "$work/Bench.a51"
# The same program for as31: its directive and numbers for the names and selectors
# this assembler knows, one statement per line.
tr -d '\r' <"$work/Bench.a51" | awk '
  /^\tcpu 8052$/ { next }
  {
    sub(/^\torg 100h/, "\t.org 100h")
    while (match($0, /#LOW\([0-9]+\)/)) {
      v = substr($0, RSTART + 5, RLENGTH - 6) % 256
      $0 = substr($0, 1, RSTART - 1) "#" v substr($0, RSTART + RLENGTH)
    }
    gsub(/p1\.0/, "90h"); gsub(/TR0/, "8Ch"); gsub(/#\047x\047/, "#78h")
    if (index($0, " : ")) { n = split($0, p, / : /); for (i = 1; i <= n; i++) print (i > 1 ? "\t" : "") p[i]; next }
    print
  }' >"$work/Bench.asm"
mean "asm51run --lst --bin --hex --sym" "$build/tests/asm51run" --lst --bin --hex --sym "$work/Bench.a51"
if command -v as31 >/dev/null; then
  mean "as31 -l (listing and HEX)" as31 -l "$work/Bench.asm"
else
  echo "as31: not installed, skipped"
fi

echo "== Disassembler: 64 KiB image, with labels"
head -c 65536 /dev/urandom >"$work/image.bin"
mean "disasm51run --labels" "$build/tests/disasm51run" --labels "$work/image.bin"
if command -v d52 >/dev/null; then
  (cd "$work" && mean "d52 -b" d52 -b image)
else
  echo "d52: not installed, skipped"
fi
