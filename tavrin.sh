#!/usr/bin/env bash
# Installs what is missing (Debian), builds, and starts the IDE or runs the tests.
#   ./tavrin.sh run [FILE]   build and start Tavrin
#   ./tavrin.sh test         build everything and run every test
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-run}
[ $# -gt 0 ] && shift

# fonts-liberation: the UI font whose metrics the window layouts are made for;
# qt6-translations-l10n: German stock dialogs; as31, sdcc-ucsim, xvfb, openbox: test oracles
# and the end-to-end test under a real X server (xdotool types its keys).
# python3 runs the check that keeps every wizard function under 80 lines.
packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev clang
          fonts-liberation qt6-translations-l10n)
[ "$mode" = test ] && packages+=(as31 sdcc-ucsim xvfb openbox x11-utils xdotool python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  else
    echo "Bitte als root installieren: apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

jobs=$(nproc)
case "$mode" in
  run)
    cmake -S . -B build -G Ninja -DTAVRIN_TESTS=OFF >/dev/null
    cmake --build build -j "$jobs" --target tavrin tavrin_data
    exec build/bin/tavrin "$@"
    ;;
  test)
    # The usual -O2 without debug information: objects a sixteenth the size, so a cold
    # build on a small machine compiles and links much faster; the code tested is the same.
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
      -DTAVRIN_TESTS=ON -DTAVRIN_BENCH=ON >/dev/null
    cmake --build build -j "$jobs"
    ctest --test-dir build --output-on-failure -j "$jobs"
    # A short, bounded fuzz run of each engine when clang is there (about 30 s per target).
    if command -v clang++ >/dev/null && [ -d fuzz ] && [ -f fuzz/CMakeLists.txt ]; then
      CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTAVRIN_GUI=OFF -DTAVRIN_TESTS=OFF -DTAVRIN_FUZZ=ON >/dev/null
      cmake --build build-fuzz -j "$jobs"
      for f in build-fuzz/fuzz/*_fuzz; do
        [ -x "$f" ] || continue
        corpus="fuzz/corpus/$(basename "$f" _fuzz)"
        # New inputs and crash files go to build-fuzz, the seed corpus stays as it is.
        work="build-fuzz/corpus/$(basename "$f" _fuzz)"
        mkdir -p "$work"
        # The image reader takes whole images, up to 64 KiB; the text readers' inputs stay short.
        max_len=4096
        [ "$(basename "$f")" = disasm_fuzz ] && max_len=65536
        # -len_control=0: long inputs (macro and include patterns) from the first second on.
        # -timeout=60: the fuzz build runs without optimisation under two sanitizers, some
        # 30 times slower than a release build; a source that takes macro doubling and
        # include fan-out to their limits (0.6 s in release) takes up to 30 s here. A hang
        # still ends the run.
        "$f" -max_total_time="${TAVRIN_FUZZ_SECONDS:-30}" -max_len=$max_len -len_control=0 -timeout=60 \
          -artifact_prefix=build-fuzz/ "$work" ${corpus:+$( [ -d "$corpus" ] && echo "$corpus")} >/dev/null 2>build-fuzz/$(basename "$f").log \
          || { echo "Fuzzing $f fand einen Fehler:"; tail -40 "build-fuzz/$(basename "$f").log"; exit 1; }
        echo "fuzz: $(basename "$f") ok"
      done
    fi
    ;;
  *)
    echo "usage: $0 run [FILE] | test" >&2
    exit 2
    ;;
esac
