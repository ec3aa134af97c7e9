#!/usr/bin/env bash
# Fuzzes every parser for SECONDS each, one target after another on one
# core: configures and builds the clang fuzz build (AddressSanitizer and
# UBSan), then runs each libFuzzer target from its committed corpus. Inputs
# that grow the coverage go to a scratch folder, never into tests/fuzz; a
# crash or a mismatch (the targets abort with the reason on their log) does
# not end the run, and every one found is listed at the end.
#
#   scripts/fuzz.sh SECONDS [TARGET...]      # default: every target
#
# FUZZ_OUT (default /tmp/dorvanta-fuzz) holds per target: new/ (the inputs
# found), found/ (crash-* files, each replayed by running the target on it),
# log and, after a run without the sanitizers, replay.log. FUZZ_SANITIZE=OFF fuzzes in a build without the sanitizers
# (build-fuzz-fast), several times faster, for long campaigns, and then runs
# every input it found once through the sanitizer build. FUZZ_FORK=0 runs
# each target in one process, several times more executions a second for
# long campaigns, but the first crash ends that target's run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(fuzz_savedates fuzz_holidaylist fuzz_batchline); fi
out=${FUZZ_OUT:-/tmp/dorvanta-fuzz}
"$root/scripts/install-deps.sh" --fuzz
sanitize=${FUZZ_SANITIZE:-ON}
fork=${FUZZ_FORK:-1}

cache=()
if command -v ccache >/dev/null; then cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
build() {  # folder, sanitizers ON/OFF
  CC=clang CXX=clang++ cmake -S "$root" -B "$1" -G Ninja -DDORVANTA_FUZZ=ON -DDORVANTA_SANITIZE="$2" \
    -DDORVANTA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cache[@]}" >/dev/null
  cmake --build "$1" -j2 --target "${targets[@]}"
}
checked=$root/build-fuzz
fuzzed=$checked
build "$checked" ON
if [ "$sanitize" = OFF ]; then
  fuzzed=$root/build-fuzz-fast
  build "$fuzzed" OFF
fi

corpus_of() {
  case $1 in
    fuzz_savedates) echo "$root/tests/fuzz/corpus" ;;
    fuzz_holidaylist) echo "$root/tests/fuzz/holidaylist_corpus" ;;
    fuzz_batchline) echo "$root/tests/fuzz/batchline_corpus" ;;
    *) echo "no corpus known for $1" >&2; exit 2 ;;
  esac
}

# The window's fuzz target runs Qt, which keeps a font-configuration
# allocation for the life of the process: no leak check there.
env_of() {
  if [ "$1" = fuzz_savedates ]; then
    echo "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen"
  else
    echo "ASAN_OPTIONS=detect_leaks=1"
  fi
}

for t in "${targets[@]}"; do
  dir=$out/$t
  mkdir -p "$dir/new" "$dir/found"
  max_len=4096
  if [ "$t" = fuzz_savedates ]; then max_len=64; fi
  echo "== $t: $seconds s"
  # One job at a time; in fork mode a crash is saved and the run goes on.
  mode=(-fork=1 -ignore_crashes=1)
  if [ "$fork" = 0 ]; then mode=(-print_final_stats=1); fi
  env $(env_of "$t") TZ=Europe/Istanbul UBSAN_OPTIONS=print_stacktrace=1 \
    "$fuzzed/tests/fuzz/$t" "${mode[@]}" -max_total_time="$seconds" \
    -max_len="$max_len" -artifact_prefix="$dir/found/" "$dir/new" "$(corpus_of "$t")" \
    >"$dir/log" 2>&1 || true
  if [ "$fuzzed" != "$checked" ]; then
    echo "   every input found, once through the sanitizer build"
    env $(env_of "$t") TZ=Europe/Istanbul "$checked/tests/fuzz/$t" -runs=0 "$dir/new" \
      >"$dir/replay.log" 2>&1 || echo "   the sanitizer build failed on an input: see $dir/replay.log"
  fi
done

echo
echo "target            executions  cov   ft    findings"
for t in "${targets[@]}"; do
  dir=$out/$t
  last=$(grep -E '^#[0-9]+:?[[:space:]].*cov: ' "$dir/log" | tail -n 1 || true)
  runs=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$last")
  # A single process states its total at the end.
  total=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$dir/log" | tail -n 1)
  if [ -n "$total" ]; then runs=$total; fi
  cov=$(sed -E 's/.* cov: ([0-9]+) .*/\1/' <<<"$last")
  ft=$(sed -E 's/.* ft: ([0-9]+) .*/\1/' <<<"$last")
  found=$(find "$dir/found" -type f | wc -l)
  printf '%-17s %10s  %-5s %-5s %s\n' "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$found"
done
echo "New inputs and findings: $out (merge what is worth keeping with -merge=1)."
