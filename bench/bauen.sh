# Sourced by the bench scripts: `bauen BUILD TARGET...` configures BUILD where it is
# a build folder of this checkout (or none yet), builds the targets there, and checks
# that they are there; any other folder must already hold them.
bauen() {
  local build=$1
  shift
  if [ ! -f "$build/CMakeCache.txt" ] || grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" "$build/CMakeCache.txt"; then
    local log
    if ! log=$( { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
                    -DTAVRIN_BENCH=ON -DTAVRIN_TESTS=ON &&
                  cmake --build "$build" -j3 --target "$@"; } 2>&1); then
      printf '%s\n' "$log" | tail -n 30 >&2
      echo "$* in $build konnte nicht gebaut werden." >&2
      exit 1
    fi
  fi
  if [ ! -x "$build/tests/asm51run" ]; then
    echo "$build/tests/asm51run fehlt: dieser Build-Ordner gehört zu einem anderen Quellbaum und wurde dort nicht mit -DTAVRIN_TESTS=ON gebaut." >&2
    exit 1
  fi
}
