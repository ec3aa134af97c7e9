#!/usr/bin/env bash
# Installs what the program needs, builds the program (no tests, no
# benchmarks) in build-app/ and starts it; arguments go to the program.
# A second run configures nothing and builds only what changed.
#   scripts/run.sh [--build-only] [program arguments]
# The saved dates (tarih.dat) live in the directory it is started from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DORVANTA_RUN_BUILD:-$root/build-app}
start=1
if [[ "${1:-}" == "--build-only" ]]; then
  start=0
  shift
fi

"$root/scripts/install-deps.sh"
# Ninja configures again by itself when a CMake file changes.
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DDORVANTA_TESTS=OFF -DDORVANTA_BENCHMARKS=OFF
fi
cmake --build "$build" --target dorvanta
if ((start)); then
  exec "$build/app/dorvanta" "$@"
fi
