#!/usr/bin/python3
"""The core's filtered count and day step beside numpy's busday_count and
busday_offset, per call, on the same random pairs, in one run.

Writes 10,000 random pairs of days between 1 October 1752 and 31 December
9999 to a file that both sides read, takes Turkey's official holidays (whole
days) from bench_random_pairs, then alternates rounds of numpy and of the
C++ benchmark and prints the CPU time per call of each, the minimum and the
median over the rounds, and the median of the per-round ratios. Saturday and
Sunday are skipped; the holiday cases leave out the holidays too. Each
side's sum of results must be the same, or the script stops.

numpy comes from Debian (python3-numpy), hence /usr/bin/python3.

    bench/core/numpy_compare.py [BUILD_DIR | BINARY] [--rounds N] [--pairs N] [--seed N]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

try:
    import numpy as np
except ImportError:
    sys.exit("numpy not found: apt-get install python3-numpy, and run this with /usr/bin/python3")

FIRST = np.datetime64("1752-10-01")
LAST = np.datetime64("9999-12-31")
WEEKMASK = "1111100"  # Monday to Friday counted
MIN_TIME = 0.25  # seconds of calls per case and round, on each side


def find_bench(where):
    if os.path.isdir(where):
        where = os.path.join(where, "bench", "core", "bench_random_pairs")
    if not os.access(where, os.X_OK):
        sys.exit(f"no bench_random_pairs at {where}; build it first "
                 "(cmake --build BUILD --target bench_random_pairs)")
    return os.path.abspath(where)


def make_pairs(path, count, seed):
    """first <= last anywhere in the range, and a step count of half the days
    between them plus one, which keeps both steps inside the pair."""
    rng = np.random.default_rng(seed)
    lo, hi = FIRST.astype(np.int64), LAST.astype(np.int64)
    a, b = rng.integers(lo, hi + 1, count), rng.integers(lo, hi + 1, count)
    first, last = np.minimum(a, b), np.maximum(a, b)
    steps = (last - first) // 2 + 1
    np.savetxt(path, np.column_stack([first, last, steps]), fmt="%d")
    return first.astype("datetime64[D]"), last.astype("datetime64[D]"), steps


def numpy_cases(first, last, steps, holidays):
    """name: (function of a busdaycalendar, the C++ benchmark's name); the
    rolls make numpy's step from a day left out the same as the core's."""
    plain = np.busdaycalendar(weekmask=WEEKMASK)
    with_holidays = np.busdaycalendar(weekmask=WEEKMASK, holidays=holidays)
    cases = {}
    for cal, flag, label in ((plain, 0, ""), (with_holidays, 1, ", holidays")):
        cases["count" + label] = (
            lambda cal=cal: np.busday_count(first, last, busdaycal=cal), f"BM_Count/holidays:{flag}")
        cases["step forward" + label] = (
            lambda cal=cal: np.busday_offset(first, steps, roll="backward", busdaycal=cal),
            f"BM_Step/holidays:{flag}/direction:1")
        cases["step back" + label] = (
            lambda cal=cal: np.busday_offset(last, -steps, roll="forward", busdaycal=cal),
            f"BM_Step/holidays:{flag}/direction:-1")
    return cases


def checksum(result):
    return int(result.astype(np.int64).sum())


def time_numpy(fn, calls_per_run):
    """CPU nanoseconds per call, over MIN_TIME seconds of runs."""
    runs, start = 0, time.process_time()
    while True:
        fn()
        runs += 1
        spent = time.process_time() - start
        if spent >= MIN_TIME:
            return spent / (runs * calls_per_run) * 1e9


def run_bench(bench, pairs_path):
    """{benchmark name: (CPU ns per call, checksum)} from one run."""
    out = subprocess.run([bench, f"--pairs={pairs_path}", "--benchmark_format=json",
                          f"--benchmark_min_time={MIN_TIME}"],
                         check=True, capture_output=True, text=True).stdout
    return {b["name"]: (b["ns_per_call"], int(b["checksum"])) for b in json.loads(out)["benchmarks"]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("where", nargs="?", default="build", help="build directory or bench_random_pairs binary")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--pairs", type=int, default=10_000)
    parser.add_argument("--seed", type=int, default=1752)
    args = parser.parse_args()
    bench = find_bench(args.where)

    with tempfile.TemporaryDirectory(prefix="dorvanta-numpy-") as tmp:
        pairs_path = os.path.join(tmp, "pairs.txt")
        holidays_path = os.path.join(tmp, "holidays.txt")
        first, last, steps = make_pairs(pairs_path, args.pairs, args.seed)
        subprocess.run([bench, f"--holidays-out={holidays_path}"], check=True)
        holidays = np.loadtxt(holidays_path, dtype=np.int64).astype("datetime64[D]")
        cases = numpy_cases(first, last, steps, holidays)

        ours = {name: [] for name in cases}
        theirs = {name: [] for name in cases}
        for r in range(args.rounds):
            # Each side goes first in every other round.
            sides = ["numpy", "core"] if r % 2 == 0 else ["core", "numpy"]
            for side in sides:
                if side == "core":
                    results = run_bench(bench, pairs_path)
                    for name, (_, bench_name) in cases.items():
                        ns, total = results[bench_name]
                        if r == 0 and total != checksum(cases[name][0]()):
                            sys.exit(f"{name}: the core's results differ from numpy's "
                                     f"(sum {total} against {checksum(cases[name][0]())})")
                        ours[name].append(ns)
                else:
                    for name, (fn, _) in cases.items():
                        theirs[name].append(time_numpy(fn, args.pairs))

    load = os.getloadavg()
    print(f"{args.pairs:,} random pairs, 1752-10-01 to 9999-12-31, Saturday and Sunday skipped, "
          f"{len(holidays):,} official holidays; CPU ns per call over {args.rounds} rounds, "
          f"numpy {np.__version__}; load average {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}")
    print(f"  {'':24s} {'core min':>9s} {'median':>8s} {'numpy min':>10s} {'median':>8s}  numpy/core")
    all_met = True
    for name in cases:
        ratio = statistics.median(t / o for t, o in zip(theirs[name], ours[name]))
        all_met &= ratio > 1
        print(f"  {name:24s} {min(ours[name]):9.2f} {statistics.median(ours[name]):8.2f} "
              f"{min(theirs[name]):10.2f} {statistics.median(theirs[name]):8.2f}  {ratio:6.2f}x")
    print(f"  goal, the core faster than numpy in every case: {'met' if all_met else 'NOT met'}")


if __name__ == "__main__":
    main()
