#!/usr/bin/env python3
"""deadline --batch and leave --batch beside diff --batch of as many lines.

The same random days of 2012-2029 feed all three: `diff --batch` gets each
day paired with the next line's day, `deadline --batch` the day with a period
of 1-30 days, weeks or months, `leave --batch` the day with a leave of 1-30
days. Every answer's first field is checked to lie on or after its line's
day, and a sample against single calls of the same program; then the three
run in turn, the one that starts changing from run to run. Prints each
one's lines a second and the median ratio of deadline and of leave to diff
(the goal for deadline is 1.5).

    bench/cli/legal_batch.py [BUILD_DIR | BINARY] [--lines N] [--runs N]
"""

import argparse
import datetime
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

# Thirty months from the last day still end in 2032, the last known year.
FIRST, LAST = datetime.date(2012, 7, 1), datetime.date(2029, 12, 31)
UNITS = ["gün", "hafta", "ay"]
GOAL = 1.5


def find_cli(where):
    if os.path.isdir(where):
        where = os.path.join(where, "cli", "dorvanta-cli")
    if not os.access(where, os.X_OK):
        sys.exit(f"no dorvanta-cli at {where}; build it first")
    return os.path.abspath(where)


def make_inputs(tmp, lines, seed=2811):
    rng = random.Random(seed)
    lo, hi = FIRST.toordinal(), LAST.toordinal()
    days = [datetime.date.fromordinal(rng.randint(lo, hi)).isoformat() for _ in range(lines)]
    paths = {name: os.path.join(tmp, f"{name}.txt") for name in ("diff", "deadline", "leave")}
    with open(paths["diff"], "w") as f:
        f.writelines(f"{a} {b}\n" for a, b in zip(days, days[1:] + days[:1]))
    with open(paths["deadline"], "w", encoding="utf-8") as f:
        f.writelines(f"{d} {rng.randint(1, 30)} {rng.choice(UNITS)}\n" for d in days)
    with open(paths["leave"], "w") as f:
        f.writelines(f"{d} {rng.randint(1, 30)}\n" for d in days)
    return paths


def run(argv, stdin_path, stdout_path=os.devnull):
    with open(stdin_path, "rb") as fin, open(stdout_path, "wb") as fout:
        start = time.perf_counter()
        status = subprocess.run(argv, stdin=fin, stdout=fout).returncode
        return time.perf_counter() - start, status


def check(cli, name, argv, inputs, out_path, sample=200):
    with open(inputs, encoding="utf-8") as fi, open(out_path, encoding="utf-8") as fo:
        pairs = list(zip(fi, fo))
    for i, (line, out) in enumerate(pairs):
        if out.split("\t")[0] < line.split()[0]:
            sys.exit(f"{name}: line {i + 1}: {line.strip()} -> {out.strip()} lies before its day")
    for line, out in random.Random(5).sample(pairs, min(sample, len(pairs))):
        one = subprocess.run([cli, argv[1]] + line.split() + argv[3:], capture_output=True, text=True)
        if one.stdout != out:
            sys.exit(f"{name}: batch and single call differ on {line.strip()}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("where", nargs="?", default="build")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    cli = find_cli(args.where)
    with tempfile.TemporaryDirectory(prefix="dorvanta-legal-") as tmp:
        env_home = os.path.join(tmp, "config")
        os.mkdir(env_home)
        os.environ["XDG_CONFIG_HOME"] = env_home
        paths = make_inputs(tmp, args.lines)
        programs = {
            "diff --batch --skip sat,sun": ([cli, "diff", "--batch", "--tsv", "--skip", "sat,sun"], paths["diff"]),
            "deadline --batch": ([cli, "deadline", "--batch", "--tsv"], paths["deadline"]),
            "leave --batch": ([cli, "leave", "--batch", "--tsv"], paths["leave"]),
        }
        for name, (argv, stdin) in programs.items():
            out = os.path.join(tmp, "out.txt")
            _, status = run(argv, stdin, out)
            with open(out, encoding="utf-8") as f:
                count = sum(1 for _ in f)
            if status != 0 or count != args.lines:
                sys.exit(f"{name}: status {status}, {count} lines for {args.lines}")
            if name != next(iter(programs)):
                check(cli, name, argv, stdin, out)
        walls = {name: [] for name in programs}
        names = list(programs)
        for r in range(args.runs):
            for name in names[r % len(names):] + names[: r % len(names)]:
                argv, stdin = programs[name]
                walls[name].append(run(argv, stdin)[0])
        base = walls[names[0]]
        print(f"{args.lines:,} lines, {args.runs} runs, medians:")
        for name in names:
            print(f"  {name:32s} {args.lines / statistics.median(walls[name]) / 1e6:6.2f} M lines/s")
        for name in names[1:]:
            ratio = statistics.median(w / b for w, b in zip(walls[name], base))
            goal = f" (goal {GOAL})" if name.startswith("deadline") else ""
            print(f"  {name} / diff: {ratio:.2f}{goal}")


if __name__ == "__main__":
    main()
