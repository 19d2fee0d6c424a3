#!/usr/bin/env bash
# A compile in a folder of many entries against the same compile in an empty one:
# asm51run with all four outputs on a three-line program, CPU time in interleaved
# pairs (bench/cpu_pairs), and the same for a 30,000-line program. Every output write
# looks for copies an ended run left beside it; that look must cost nothing that
# grows with the folder.
# The crowded folder holds ENTRIES empty files, many of them hidden names beside the
# outputs (".Prog.z51.0000123", ".Prog.l51.bak-000124"), the rest plain ones.
# Usage: bench/run_crowded_folder_bench.sh [BUILD_DIR ...] (each one's asm51run in
# turn, e.g. an older build beside this one's); RUNS and ENTRIES from the environment
# (default 40 and 100000).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build
runs=${RUNS:-40}
entries=${ENTRIES:-100000}
cmake -S . -B "$1" -G Ninja -DTAVRIN_BENCH=ON -DTAVRIN_TESTS=ON >/dev/null
cmake --build "$1" -j3 --target asm51run cpu_pairs gen_asm_bench tavrin_data >/dev/null
pairs=$(realpath "$1/bench/cpu_pairs")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/leer" "$work/voll" "$work/tmp"
export TMPDIR=$work/tmp

printf '\torg 0\r\nStart:\tmov a,#1\r\n\tsjmp Start\r\n' >"$work/leer/Prog.a51"
"$1/bench/gen_asm_bench" "$work/leer/Gross.a51"
cp "$work/leer/Prog.a51" "$work/leer/Gross.a51" "$work/voll/"
# Empty files in bulk: a third hidden beside the outputs, the rest plain names.
(
  cd "$work/voll"
  awk -v n="$entries" 'BEGIN {
    split("l51 b51 z51 s51", e, " ")
    for (i = 0; i < n; i++) {
      if (i % 3 == 0) printf ".Prog.%s.%07d\n", e[i % 4 + 1], i
      else if (i % 3 == 1) printf ".Prog.%s.bak-%06d\n", e[i % 4 + 1], i
      else printf "datei%06d.txt\n", i
    }
  }' | sort -u | xargs touch
)
echo "Ordner: $(find "$work/voll" -mindepth 1 -maxdepth 1 | wc -l) Eintraege gegen $(find "$work/leer" -mindepth 1 -maxdepth 1 | wc -l)"

for build in "$@"; do
  bin=$(realpath "$build/tests/asm51run")
  echo "== $build: three-line program, all outputs"
  "$pairs" "$runs" "crowded folder" "$bin" --lst --bin --hex --sym "$work/voll/Prog.a51" \
    -- "empty folder" "$bin" --lst --bin --hex --sym "$work/leer/Prog.a51"
  echo "== $build: 30,000-line program, all outputs"
  "$pairs" "$((runs / 4 + 1))" "crowded folder" "$bin" --lst --bin --hex --sym "$work/voll/Gross.a51" \
    -- "empty folder" "$bin" --lst --bin --hex --sym "$work/leer/Gross.a51"
  # Nothing beside the outputs but the entries made above.
  left=$(find "$work/voll" -maxdepth 1 -name '*tavrin-kopie*' | wc -l)
  [ "$left" -eq 0 ] || echo "!! $left hidden copies left beside the outputs"
done
