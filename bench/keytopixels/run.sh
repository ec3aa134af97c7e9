#!/usr/bin/env bash
# Key to pixels: builds the program and the probe, then times the program's
# answers to real input on a private Xvfb (min, median and p90 per action,
# beside a no-op key's round trip). Run by hand on a quiet machine.
# Usage: bench/keytopixels/run.sh [build-dir] [runs] [action...]
# Needs xvfb, libx11-dev and libxtst-dev (the probe only, not the program).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
[ $# -gt 0 ] && shift
cmake --build "$build" --target dorvanta
mkdir -p "$build/bench/keytopixels"
cc -std=c11 -O2 -Wall -Wextra -o "$build/bench/keytopixels/keytopixels" \
  "$here/keytopixels.c" -lXtst -lX11
exec "$build/bench/keytopixels/keytopixels" "$build/app/dorvanta" "$@"
