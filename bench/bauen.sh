# Sourced by the bench scripts: `bauen BUILD TARGET...` configures BUILD where it is
# a build folder of this checkout (or none yet), builds the targets there, and checks
# that they are there; any other folder must already hold them, and is named as not
# rebuilt. Checkouts are compared by their physical paths: one reached through a
# symbolic link is still this one.
bauen() {
  local build=$1
  shift
  local hier quelle="" wie=""
  hier=$(pwd -P)
  if [ -f "$build/CMakeCache.txt" ]; then
    # As cmake wrote it, which it must be given again.
    wie=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
    quelle=$(cd "$wie" 2>/dev/null && pwd -P) || true
  fi
  if [ ! -f "$build/CMakeCache.txt" ] || [ "$quelle" = "$hier" ]; then
    local log
    if ! log=$( { cmake -S "${wie:-$hier}" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
                    -DTAVRIN_BENCH=ON -DTAVRIN_TESTS=ON &&
                  cmake --build "$build" -j3 --target "$@"; } 2>&1); then
      printf '%s\n' "$log" | tail -n 30 >&2
      echo "$* in $build konnte nicht gebaut werden." >&2
      exit 1
    fi
  else
    echo "$build gehört zum Quellbaum ${quelle:-(unbekannt)}, nicht zu $hier: nicht neu gebaut, gemessen wird, was dort liegt." >&2
  fi
  # Each program target where the build puts it; tavrin_data lays out bin/.
  local t datei
  for t in "$@"; do
    case $t in
      tavrin_data) datei=bin ;;
      asm51run | disasm51run | wizardrun) datei=tests/$t ;;
      *) datei=bench/$t ;;
    esac
    if [ ! -e "$build/$datei" ]; then
      if [ "$quelle" = "$hier" ] || [ ! -f "$build/CMakeCache.txt" ]; then
        echo "$build/$datei fehlt, obwohl $t gebaut wurde." >&2
      else
        echo "$build/$datei fehlt: dieser Build-Ordner gehört zu einem anderen Quellbaum und wurde dort nicht mit -DTAVRIN_TESTS=ON -DTAVRIN_BENCH=ON gebaut (oder nicht mit $t)." >&2
      fi
      exit 1
    fi
  done
}
