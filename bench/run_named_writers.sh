#!/usr/bin/env bash
# Sixteen compiles of one program into one folder at once, twenty times each, on the
# path of file systems without nameless files (vfat, many network shares; the
# wrapper bench/ohne_namenlose refuses them), each run stalled at random: under
# strace, held at every other call of a random kind from a random count on for up to
# 150 ms each, or stopped
# and continued at a random moment, or not at all. Every compile must succeed, each
# output be whole (byte for byte a plain run's), and nothing be left beside them or
# in TMPDIR.
# Usage: bench/run_named_writers.sh [BUILD_DIR]; WRITERS and ROUNDS from the
# environment (default 16 and 20), NAMENLOS=1 to allow nameless files.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
writers=${WRITERS:-16}
rounds=${ROUNDS:-20}
. bench/bauen.sh
bauen "$build" asm51run ohne_namenlose gen_asm_bench tavrin_data
bin=$(realpath "$build/tests/asm51run")
wrap=$(realpath "$build/bench/ohne_namenlose")
[ "${NAMENLOS:-0}" = 1 ] && wrap=env
command -v strace >/dev/null || { echo "strace fehlt (apt-get install strace)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/prog" "$work/ref" "$work/tmp" "$work/log"
export TMPDIR=$work/tmp
"$build/bench/gen_asm_bench" "$work/prog/Big.a51" >/dev/null
outs="Big.l51 Big.b51 Big.z51 Big.s51"
"$wrap" "$bin" --lst --bin --hex --sym "$work/prog/Big.a51" >/dev/null
for o in $outs; do cp "$work/prog/$o" "$work/ref/"; done
# Calls a compile makes while it writes, each with how many times it makes it at least.
calls=(openat:20 flock:5 renameat2:4 unlink:4 unlinkat:4 write:20 fchmod:4 close:20 fcntl:5 newfstatat:10)

schreiber() {
  local w=$1 failed=0 stalls=0 r call us when pid rc
  for r in $(seq "$rounds"); do
    case $((RANDOM % 3)) in
      0)
        call=${calls[RANDOM % ${#calls[@]}]}
        when=$((RANDOM % ${call#*:} + 1))
        call=${call%:*}
        us=$(((RANDOM % 150 + 1) * 1000))
        rc=0
        strace -f -qq -o /dev/null -e trace="$call" -e inject="$call:delay_enter=$us:when=$when+2" \
          "$wrap" "$bin" --lst --bin --hex --sym "$work/prog/Big.a51" >/dev/null 2>>"$work/log/$w" || rc=$?
        stalls=$((stalls + 1))
        ;;
      1)
        "$wrap" "$bin" --lst --bin --hex --sym "$work/prog/Big.a51" >/dev/null 2>>"$work/log/$w" &
        pid=$!
        sleep "$(printf '0.%03d' $((RANDOM % 120)))"
        if kill -STOP "$pid" 2>/dev/null; then
          stalls=$((stalls + 1))
          sleep "0.$((RANDOM % 300 + 100))"
          kill -CONT "$pid" 2>/dev/null || true
        fi
        rc=0
        wait "$pid" || rc=$?
        ;;
      *)
        rc=0
        "$wrap" "$bin" --lst --bin --hex --sym "$work/prog/Big.a51" >/dev/null 2>>"$work/log/$w" || rc=$?
        ;;
    esac
    [ "$rc" -eq 0 ] || { failed=$((failed + 1)); echo "rc $rc" >>"$work/log/$w"; }
  done
  echo "$failed $stalls" >"$work/log/$w.sum"
}

start=$(date +%s.%N)
for w in $(seq "$writers"); do schreiber "$w" & done
wait
end=$(date +%s.%N)
failed=0
stalls=0
for w in $(seq "$writers"); do
  read -r f s <"$work/log/$w.sum"
  failed=$((failed + f))
  stalls=$((stalls + s))
done
whole=0
for o in $outs; do cmp -s "$work/prog/$o" "$work/ref/$o" && whole=$((whole + 1)); done
left=$(cd "$work/prog" && find . -mindepth 1 ! -name Big.a51 ! -name Big.l51 ! -name Big.b51 ! -name Big.z51 ! -name Big.s51 | sed 's|^\./||')
lefttmp=$(find "$work/tmp" -mindepth 1 | wc -l)
printf 'Laeufe: %d (%d x %d), gehalten: %d, fehlgeschlagen: %d, Ausgaben wie ein einzelner Lauf: %d von 4, liegen geblieben: %d, in TMPDIR: %d, Zeit: %.1f s\n' \
  "$((writers * rounds))" "$writers" "$rounds" "$stalls" "$failed" "$whole" "$(printf '%s' "$left" | grep -c . || true)" \
  "$lefttmp" "$(echo "$end - $start" | bc)"
[ -z "$left" ] || echo "$left"
cat "$work/log/"[0-9] "$work/log/"[0-9][0-9] 2>/dev/null | sort | uniq -c | head -20
[ "$failed" -eq 0 ] && [ -z "$left" ] && [ "$lefttmp" -eq 0 ] && [ "$whole" -eq 4 ]
