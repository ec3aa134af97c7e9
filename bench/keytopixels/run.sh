#!/usr/bin/env bash
# Key to pixels: builds the program (with the report of where its controls
# are) and the probe, then times the program's answers to real input on a
# private Xvfb (min, median and p90 per action, varied and alternating
# inputs, beside a no-op key's round trip). Run by hand; the options go to
# the probe (see keytopixels.c: -s SEED, -v for variants side by side).
# Usage: bench/keytopixels/run.sh [build-dir] [options] [runs] [action...]
# Needs a build with -DDORVANTA_BENCHMARKS=ON, xvfb, libx11-dev and
# libxtst-dev (which brings libxext-dev).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
[ $# -gt 0 ] && shift
cmake --build "$build" --target dorvanta_probed
mkdir -p "$build/bench/keytopixels"
cc -std=c11 -O2 -Wall -Wextra -o "$build/bench/keytopixels/keytopixels" \
  "$here/keytopixels.c" -lXtst -lXext -lX11
options=()
while [[ $# -gt 0 && "$1" == -* ]]; do options+=("$1" "$2"); shift 2; done
exec "$build/bench/keytopixels/keytopixels" "${options[@]}" "$build/bench/keytopixels/dorvanta_probed" "$@"
