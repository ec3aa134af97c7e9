#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless, in a
# normal build and under AddressSanitizer and UBSan. Each window test runs
# three times: on a private X server (Xvfb) and on a headless Wayland
# compositor (weston) in the normal build, on Qt's offscreen platform under
# the sanitizers. The normal build makes the benchmarks too, so that they
# keep compiling.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --all
jobs=$(nproc)
# The window tests wait on the X server and their timers as much as they
# compute, so twice as many run at once as there are cores.
test_jobs=$((2 * jobs))
# With ccache a second build of the same sources takes seconds. Paths under
# the checkout are cached relative to the build folder, and -Werror (which
# changes no object) is left out of what an object is found by: the
# fresh-machine check's build of the program, a Release build one folder
# down in a copy of the checkout, then finds every object this build made.
# The tests' precompiled headers are found by the headers they hold, which
# needs ccache's leave to ignore their macros, dates and file times. Depend
# mode takes the headers an object was made from from the compiler's own
# list instead of running the preprocessor once more on every miss: a tenth
# of the first build.
cache=()
if command -v ccache >/dev/null; then
  cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root" CCACHE_IGNOREOPTIONS="-Werror" CCACHE_DEPEND=1 \
    CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
fi

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANTA_WERROR=ON \
  -DDORVANTA_TESTS=ON -DDORVANTA_BENCHMARKS=ON "${cache[@]}"
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$test_jobs" -LE offscreen

# The sanitizers look at what runs: the programs the tests run, and only the
# tests that run them (the source, layer and fresh-machine checks compile or
# read files, and ran above). The window's code is the same on every
# platform, so its tests run here once, offscreen; on 2 cores a second and
# third sanitized run of them cost a minute of every run of this command.
# A Release build like the one above, so that the tests' code, which is
# compiled alike in both, comes from the cache.
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANTA_WERROR=ON \
  -DDORVANTA_SANITIZE=ON -DDORVANTA_TESTS=ON -DDORVANTA_BENCHMARKS=OFF "${cache[@]}"
cmake --build "$root/build-asan" -j "$jobs" --target test_programs
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$test_jobs" -LE 'hygiene|layers|fresh|x11|wayland'
