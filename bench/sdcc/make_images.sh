#!/usr/bin/env bash
# Rebuilds the HEX images beside their C programs with sdcc (Debian package sdcc):
# real compiler output for the disassembler's side-by-side benchmark.
# The images are kept in the repository, so the benchmark does not need sdcc.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Automatic variables on the stack: the largest program's locals do not fit the
# internal RAM otherwise.
for program in monitor logger anlage; do
  sdcc -mmcs51 --model-large --stack-auto --code-size 65536 "$program.c" -o "$work/$program.ihx" \
    2> >(grep -v -i warning >&2 || true)
  packihx "$work/$program.ihx" >"$program.hex" 2>/dev/null
  bytes=0
  for count in $(sed -n 's/^:\(..\)....00.*/\1/p' "$program.hex"); do bytes=$((bytes + 16#$count)); done
  printf '%-8s %6d bytes of code\n' "$program" "$bytes"
done
