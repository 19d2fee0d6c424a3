#!/usr/bin/env bash
# Times asm51run on the generated 30,000-line program with all four outputs ticked,
# then runs the assembler benchmark. Usage: bench/run_asm_bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja -DTAVRIN_BENCH=ON -DTAVRIN_TESTS=ON >/dev/null
cmake --build "$build" -j4 --target asm51run asm_bench gen_asm_bench tavrin_data >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/gen_asm_bench" "$work/Bench.a51"
echo "Quelle: $(wc -l <"$work/Bench.a51") Zeilen"
# One core; the mean of 20 whole-process runs (perf when there, else single runs).
if command -v perf >/dev/null && perf stat -e task-clock true 2>/dev/null; then
  perf stat -r 20 -e task-clock,page-faults taskset -c 0 "$build/tests/asm51run" --lst --bin --hex --sym "$work/Bench.a51" 2>&1 >/dev/null |
    grep -E "task-clock|page-faults|elapsed"
fi
for i in 1 2 3; do
  /usr/bin/time -f "asm51run: %e s wall, %U s user, %S s sys, %M KB max RSS" taskset -c 0 "$build/tests/asm51run" --lst --bin --hex --sym "$work/Bench.a51" >/dev/null
done
ls -l "$work" | grep -v total
"$build/bench/asm_bench" --benchmark_counters_tabular=true
