#!/usr/bin/env bash
# Side by side, in one run: asm51run with all four outputs against as31 on the
# generated 30,000-line program (translated to its syntax) and on a random
# 28,000-line program over the whole instruction set, and disasm51run --labels
# on a 64 KiB image against d52 on the same image; and both forms of the disassembly
# of real sdcc output (bench/sdcc) against d52's.
# The assemblers and the sdcc disassemblies are compared by CPU time in interleaved
# pairs (bench/cpu_pairs).
# The other tools are only timed here; a missing one is skipped.
# Usage: bench/compare_tools.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-30}
cmake -S . -B "$build" -G Ninja -DTAVRIN_BENCH=ON -DTAVRIN_TESTS=ON >/dev/null
cmake --build "$build" -j3 --target asm51run disasm51run gen_asm_bench gen_asm_random cpu_pairs tavrin_data >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Wall time of one run in microseconds, taken by the shell itself: a clock
# program started around each run would be timed with it.
once() {
  local t0=${EPOCHREALTIME/[.,]/}
  "$@" >/dev/null 2>&1
  local t1=${EPOCHREALTIME/[.,]/}
  echo $((t1 - t0))
}

# Runs two commands in turn `runs` times each (so that both see the same load of the
# machine) and prints the median and the fastest wall time of each, in ms.
# Usage: side_by_side "label A" cmdA... -- "label B" cmdB...
side_by_side() {
  local la=$1
  shift
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  local lb=$1
  shift
  b=("$@")
  local ta=() tb=()
  for ((i = 0; i < runs; i++)); do
    ta+=("$(once "${a[@]}")")
    tb+=("$(once "${b[@]}")")
  done
  for side in a b; do
    local -n times="t$side"
    local -n label="l$side"
    printf '%s\n' "${times[@]}" | sort -n | awk -v l="$label" '
      { v[NR] = $1 }
      END { printf "%-36s median %7.1f ms   fastest %7.1f ms   (%d runs)\n", l, v[int((NR + 1) / 2)] / 1000, v[1] / 1000, NR }'
  done
}

# CPU time of two commands in interleaved pairs, peak memory and the median pair
# ratio. Usage: pairs "label A" cmdA... -- "label B" cmdB...
pairs() { "$build/bench/cpu_pairs" "$runs" "$@"; }

# asm51run with all four outputs against as31 (listing and HEX) on one program;
# without as31 asm51run is timed against itself.
asm_against_as31() {
  local ours=$1 theirs=$2
  if command -v as31 >/dev/null; then
    pairs "asm51run --lst --bin --hex --sym" "$build/tests/asm51run" --lst --bin --hex --sym "$ours" \
      -- "as31 -l -Fhex" as31 -l -Fhex "$theirs"
  else
    echo "as31: not installed, only asm51run timed"
    pairs "asm51run --lst --bin --hex --sym" "$build/tests/asm51run" --lst --bin --hex --sym "$ours" \
      -- "asm51run again" "$build/tests/asm51run" --lst --bin --hex --sym "$ours"
  fi
}

asm_generated_program() {
  echo "== Assembler: generated 30,000-line program, all outputs"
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
  asm_against_as31 "$work/Bench.a51" "$work/Bench.asm"
}

# Every mnemonic and addressing mode in random order, in the syntax both read.
asm_random_program() {
  echo "== Assembler: random 28,000-line program over the whole instruction set, all outputs"
  "$build/bench/gen_asm_random" "$work/Random.a51" 28000
  tr -d '\r' <"$work/Random.a51" >"$work/Random.asm"
  asm_against_as31 "$work/Random.a51" "$work/Random.asm"
}

# Real compiler output: each image of bench/sdcc (see make_images.sh there), the
# labelled form against d52's default, the address form against d52 -d (addresses
# and bytes). d52 writes its output beside the image, so both run in the work folder.
disassembler_sdcc() {
  if ! command -v d52 >/dev/null; then
    echo "d52: not installed, sdcc images skipped"
    return
  fi
  local bin=$build hex name
  [[ $bin == /* ]] || bin=$PWD/$bin
  for hex in bench/sdcc/*.hex; do
    name=$(basename "$hex" .hex)
    cp "$hex" "$work/$name.hex"
    echo "== Disassembler: sdcc image $name.hex ($(wc -l <"$hex") lines)"
    (cd "$work" && "$bin/bench/cpu_pairs" "$runs" \
      "disasm51run --labels" "$bin/tests/disasm51run" --labels "$name.hex" \
      -- "d52 -h (labels)" d52 -h "$name")
    (cd "$work" && "$bin/bench/cpu_pairs" "$runs" \
      "disasm51run (addresses)" "$bin/tests/disasm51run" "$name.hex" \
      -- "d52 -d -h (addresses and bytes)" d52 -d -h "$name")
  done
}

asm_generated_program
asm_random_program
disassembler_sdcc

echo "== Disassembler: 64 KiB image, with labels"
head -c 65536 /dev/urandom >"$work/image.bin"
if command -v d52 >/dev/null; then
  cd "$work"
  side_by_side "disasm51run --labels" "$OLDPWD/$build/tests/disasm51run" --labels image.bin -- "d52 -b" d52 -b image
else
  echo "d52: not installed, skipped"
fi
