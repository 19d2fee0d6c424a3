#!/usr/bin/env bash
# Where a compile killed outright (SIGKILL) leaves files beside its output, on the
# path of file systems without nameless files (bench/ohne_namenlose): asm51run writes
# the HEX file over an old one, and is killed in turn at each system call from its
# first look at the output's names to its end. Counted per kill point: whether files
# other than the source and the output stand beside it after the kill, and whether
# they are still there after the next compile (then they pile up with each kill).
# Three setups: a plain folder; the user's own FIFOs at every fixed hidden name of
# the HEX file (so a random name is used); another program holding a lock on the
# old HEX file.
# Usage: bench/run_kill_points.sh [BUILD_DIR ...]; the wrapper comes from the first.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build
. bench/bauen.sh
for build in "$@"; do bauen "$build" asm51run ohne_namenlose tavrin_data; done
wrap=$(realpath "$1/bench/ohne_namenlose")
command -v strace >/dev/null || { echo "strace fehlt (apt-get install strace)" >&2; exit 1; }
work=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir "$TMPDIR"

beside() { (cd "$work/d" && find . -mindepth 1 ! -name Big.a51 ! -name Big.z51 ! -type p | wc -l); }
# With the setup "gehalten", another program holds the HEX file standing there now.
halten() {
  [ "$setup" = gehalten ] || return 0
  [ -z "$holder" ] || { kill "$holder"; wait "$holder" 2>/dev/null || true; }
  /usr/bin/python3 -c 'import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDONLY)
fcntl.flock(fd, fcntl.LOCK_EX)
time.sleep(1e6)' "$work/d/Big.z51" &
  holder=$!
  while flock -n "$work/d/Big.z51" true 2>/dev/null; do sleep 0.01; done
}

for build in "$@"; do
  bin=$(realpath "$build/tests/asm51run")
  for setup in frei besetzt gehalten; do
    rm -rf "$work/d"
    mkdir "$work/d"
    printf '\torg 0\r\nStart:\tmov a,#1\r\n\tsjmp Start\r\n' >"$work/d/Big.a51"
    "$bin" --hex "$work/d/Big.a51" >/dev/null
    [ "$setup" != besetzt ] || for i in 0 1 2 3 4 5 6 7; do mkfifo "$work/d/.Big.z51.tavrin-kopie-$i"; done
    halten
    strace -qq -o "$work/log" "$wrap" "$bin" --hex "$work/d/Big.a51" >/dev/null
    # The calls from the first one naming the output's hidden names or the output on.
    mapfile -t calls < <(awk '/Big\.z51/ { on = 1 } on && /^[a-z_0-9]+\(/ { sub(/\(.*/, ""); print }' "$work/log" | grep -v '^exit_group$')
    points=0 left=0 piled=0
    declare -A seen=()
    before=$(awk '/Big\.z51/ { exit } /^[a-z_0-9]+\(/ { sub(/\(.*/, ""); print }' "$work/log")
    declare -A count=()
    while read -r c; do [ -z "$c" ] || count[$c]=$((${count[$c]:-0} + 1)); done <<<"$before"
    for c in "${calls[@]}"; do
      count[$c]=$((${count[$c]:-0} + 1))
      points=$((points + 1))
      halten
      { strace -qq -o /dev/null -e trace="$c" -e inject="$c:signal=SIGKILL:when=${count[$c]}" \
        "$wrap" "$bin" --hex "$work/d/Big.a51" >/dev/null 2>&1 || true; } 2>/dev/null
      n=$(beside)
      [ "$n" -eq 0 ] || left=$((left + 1))
      halten
      "$wrap" "$bin" --hex "$work/d/Big.a51" >/dev/null 2>&1 || true
      m=$(beside)
      [ "$m" -eq 0 ] || { piled=$((piled + 1)); seen[$c]=1; }
      # Each kill point starts from a clean folder.
      (cd "$work/d" && find . -mindepth 1 ! -name Big.a51 ! -name Big.z51 ! -type p -delete)
    done
    echo "$build, $setup: $points Abbruchstellen, $left lassen etwas liegen, $piled davon bleibt nach dem naechsten Lauf (${!seen[*]})"
    unset seen count
    if [ -n "$holder" ]; then kill "$holder"; wait "$holder" 2>/dev/null || true; holder=; fi
  done
done
