#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: once in a
# normal build and once under AddressSanitizer and UBSan. Window tests run on
# the offscreen platform and again on a private X server (Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --all
jobs=$(nproc)

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVANTA_WERROR=ON
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDORVANTA_WERROR=ON \
  -DDORVANTA_SANITIZE=ON -DDORVANTA_BENCHMARKS=OFF
cmake --build "$root/build-asan" -j "$jobs"
# The source checks need to run once only.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -LE hygiene
