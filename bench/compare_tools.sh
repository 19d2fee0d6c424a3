#!/usr/bin/env bash
# Side by side, in one run: asm51run with all four outputs on the generated 30,000-line
# program against as31 on the same program translated to its syntax;
# disasm51run --labels on a 64 KiB image against d52 on the same image; and both
# forms of the disassembly of real sdcc output (bench/sdcc) against d52's, in CPU time.
# The other tools are only timed here; a missing one is skipped.
# Usage: bench/compare_tools.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-30}
cmake -S . -B "$build" -G Ninja -DTAVRIN_BENCH=ON -DTAVRIN_TESTS=ON >/dev/null
cmake --build "$build" -j3 --target asm51run disasm51run gen_asm_bench tavrin_data >/dev/null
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

# CPU time (user + system) of whole processes, from the kernel: runs two commands in
# turn `runs` times each, so that both see the same load, and prints the median CPU
# time and minor page faults of each and the median of the pair ratios A/B.
# Usage: cpu_pairs "label A" cmdA... -- "label B" cmdB...
cpu_pairs() {
  python3 - "$runs" "$@" <<'PY'
import os, statistics, sys
runs, args = int(sys.argv[1]), sys.argv[2:]
cut = args.index("--")
(la, *a), (lb, *b) = args[:cut], args[cut + 1:]
null = os.open(os.devnull, os.O_WRONLY)
def once(cmd):
    pid = os.posix_spawnp(cmd[0], cmd, os.environ,
                          file_actions=[(os.POSIX_SPAWN_DUP2, null, 1), (os.POSIX_SPAWN_DUP2, null, 2)])
    _, status, ru = os.wait4(pid, 0)
    return ru.ru_utime + ru.ru_stime, ru.ru_minflt
ta, tb, fa, fb, ratio = [], [], [], [], []
for _ in range(runs):
    (x, f), (y, g) = once(a), once(b)
    ta.append(x); tb.append(y); fa.append(f); fb.append(g)
    ratio.append(x / y if y else float("inf"))
for label, t, f in ((la, ta, fa), (lb, tb, fb)):
    print(f"{label:<36} median {statistics.median(t) * 1000:7.2f} ms CPU   {statistics.median(f):6.0f} page faults")
print(f"{'ratio (median of pairs)':<36} {statistics.median(ratio):.2f}   ({runs} pairs)")
PY
}

# Real compiler output: each image of bench/sdcc (see make_images.sh there), labelled
# form against d52's default, address form against d52 -d (addresses and bytes).
disassembler_sdcc() {
  if ! command -v d52 >/dev/null; then
    echo "d52: not installed, sdcc images skipped"
    return
  fi
  local root=$PWD hex name
  for hex in bench/sdcc/*.hex; do
    name=$(basename "$hex" .hex)
    cp "$hex" "$work/$name.hex"
    echo "== Disassembler: sdcc image $name.hex, $(wc -l <"$hex") lines"
    (cd "$work" && cpu_pairs "disasm51run --labels" "$root/$build/tests/disasm51run" --labels "$name.hex" \
      -- "d52 -h (labels)" d52 -h "$name")
    (cd "$work" && cpu_pairs "disasm51run (addresses)" "$root/$build/tests/disasm51run" "$name.hex" \
      -- "d52 -d -h (addresses and bytes)" d52 -d -h "$name")
  done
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
if command -v as31 >/dev/null; then
  side_by_side "asm51run --lst --bin --hex --sym" "$build/tests/asm51run" --lst --bin --hex --sym "$work/Bench.a51" \
    -- "as31 -l (listing and HEX)" as31 -l "$work/Bench.asm"
else
  echo "as31: not installed, only asm51run timed"
  side_by_side "asm51run --lst --bin --hex --sym" "$build/tests/asm51run" --lst --bin --hex --sym "$work/Bench.a51" \
    -- "asm51run again" "$build/tests/asm51run" --lst --bin --hex --sym "$work/Bench.a51"
fi

echo "== Disassembler: 64 KiB image, with labels"
head -c 65536 /dev/urandom >"$work/image.bin"
if command -v d52 >/dev/null; then
  (cd "$work" && side_by_side "disasm51run --labels" "$OLDPWD/$build/tests/disasm51run" --labels image.bin -- "d52 -b" d52 -b image)
else
  echo "d52: not installed, skipped"
fi


disassembler_sdcc
