#!/usr/bin/env python3
"""Throughput and start-up of dorvanta-cli beside GNU dateutils' ddiff,
doing the same work on the same dates.

ddiff's closest work is a business-day count between a fixed date and each
line's date, Saturday and Sunday skipped: `ddiff REF -f %db -i %F`, fed one
date a line. dorvanta-cli is fed the same dates as pairs `REF DATE` and
computes the weekday-filtered count and the whole breakdown for each, once as
it is and once with --holidays (official holidays, from an empty
configuration folder so that no user list of this machine is read). Dates
are random between 1800 and 4000. Each program's answers are checked against
Python's own date arithmetic first; then the programs run in turn, the one
that starts changing from run to run. Prints lines per second, the median of
the per-run ratios against their goals, the peak memory, and the median time
of one call from process start to exit, with and without --holidays.

    bench/cli/throughput.py [BUILD_DIR | BINARY] [--lines N] [--runs N] [--calls N]
"""

import argparse
import datetime
import os
import random
import shutil
import statistics
import sys
import tempfile
import time

FIRST = datetime.date(1800, 1, 1)
LAST = datetime.date(4000, 12, 31)
REFERENCE = "2000-01-01"
ONE_CALL = ["diff", "2006-03-20", "2007-03-10"]
# dorvanta-cli against ddiff -f %db, lines a second; --holidays against none, one call.
GOAL_SKIP, GOAL_HOLIDAYS, GOAL_ONE_CALL = 1.5, 1.2, 1.1


def find_cli(where):
    if os.path.isdir(where):
        where = os.path.join(where, "cli", "dorvanta-cli")
    if not os.access(where, os.X_OK):
        sys.exit(f"no dorvanta-cli at {where}; build it first (cmake --build BUILD --target dorvanta-cli)")
    return os.path.abspath(where)


def find_ddiff():
    for name in ("dateutils.ddiff", "ddiff"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("ddiff not found: apt-get install dateutils")


def make_input(dates_path, pairs_path, lines, seed=547610):
    """The same random dates, alone for ddiff and after REFERENCE for dorvanta-cli."""
    rng = random.Random(seed)
    first, last = FIRST.toordinal(), LAST.toordinal()
    with open(dates_path, "w", encoding="ascii") as fd, open(pairs_path, "w", encoding="ascii") as fp:
        chunk = []
        for i in range(lines):
            chunk.append(datetime.date.fromordinal(rng.randint(first, last)).isoformat())
            if len(chunk) == 65536 or i == lines - 1:
                fd.write("".join(f"{d}\n" for d in chunk))
                fp.write("".join(f"{REFERENCE} {d}\n" for d in chunk))
                chunk.clear()


def run(argv, stdin_path=None, stdout_path=os.devnull, env=None):
    """Spawns argv and waits; returns (wall seconds, cpu seconds, rusage max RSS, status)."""
    stdin_fd = os.open(stdin_path or os.devnull, os.O_RDONLY)
    stdout_fd = os.open(stdout_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    actions = [(os.POSIX_SPAWN_DUP2, stdin_fd, 0), (os.POSIX_SPAWN_DUP2, stdout_fd, 1)]
    try:
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, env or os.environ, file_actions=actions)
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    finally:
        os.close(stdin_fd)
        os.close(stdout_fd)
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, os.waitstatus_to_exitcode(status)


def peak_memory_kib(argv, stdin_path, env=None):
    """Peak resident memory of argv in KiB, measured by GNU time; None without it.

    The rusage of a process spawned from here starts from this interpreter's
    own peak, so the measurement needs a small parent in between."""
    gnu_time = shutil.which("time") or ("/usr/bin/time" if os.access("/usr/bin/time", os.X_OK) else None)
    if not gnu_time:
        return None
    with tempfile.NamedTemporaryFile("r") as report:
        _, _, _, status = run([gnu_time, "-f", "%M", "-o", report.name] + argv, stdin_path, env=env)
        text = report.read().strip().splitlines()
        return int(text[-1]) if status == 0 and text else None


def weekdays_between(lo, hi):
    """Days in [lo, hi) that are Monday to Friday: five per whole week, the
    last days walked."""
    weeks, rest = divmod((hi - lo).days, 7)
    start = lo + datetime.timedelta(weeks * 7)
    return weeks * 5 + sum(1 for n in range(rest) if (start + datetime.timedelta(n)).weekday() < 5)


def check_outputs(dates_path, ddiff_out, cli_out, sample=2000):
    """The first lines of each output against Python's own date arithmetic:
    ddiff counts the business days after the earlier date up to the later
    one, signed; dorvanta-cli those from the earlier date to before the
    later one, and gives the days of the year at the end of the line."""
    ref = datetime.date.fromisoformat(REFERENCE)
    one = datetime.timedelta(1)
    doy = lambda x: x.timetuple().tm_yday
    with open(dates_path) as fi, open(ddiff_out) as fd, open(cli_out) as fc:
        for i, (line, d, c) in enumerate(zip(fi, fd, fc)):
            if i == sample:
                break
            b = datetime.date.fromisoformat(line.strip())
            lo, hi = min(ref, b), max(ref, b)
            want = weekdays_between(lo + one, hi + one) * (1 if b >= ref else -1)
            if d.strip() != f"{want}b":
                sys.exit(f"ddiff is wrong on line {i + 1}: {line.strip()} -> {d.strip()}, not {want}b")
            fields = [int(x) for x in c.split("\t")]
            if fields[0] != weekdays_between(lo, hi) or fields[8] != doy(ref) or fields[9] != doy(b):
                sys.exit(f"dorvanta-cli is wrong on line {i + 1}: {REFERENCE} {line.strip()} -> {c.strip()}")


def check_holiday_outputs(input_path, plain_out, holiday_out, sample=20000):
    """--holidays leaves out at most what the weekend filter keeps, changes
    nothing else on the line, and nothing at all where no official holiday
    can lie between the two dates."""
    first, last = datetime.date(1936, 1, 1), datetime.date(2032, 12, 31)
    with open(input_path) as fi, open(plain_out) as fp, open(holiday_out) as fh:
        for i, (line, p, h) in enumerate(zip(fi, fp, fh)):
            if i == sample:
                break
            a, b = (datetime.date.fromisoformat(s) for s in line.split())
            plain = [int(x) for x in p.split("\t")]
            held = [int(x) for x in h.split("\t")]
            outside = max(a, b) < first or min(a, b) > last
            if (held[0] > plain[0] or (outside and held != plain)
                    or held[1] != plain[1] or held[3] != plain[3] or held[8:] != plain[8:]):
                sys.exit(f"dorvanta-cli --holidays is wrong on line {i + 1}: {line.strip()} -> {h.strip()}")


def count_lines(path):
    with open(path, "rb") as f:
        return sum(chunk.count(b"\n") for chunk in iter(lambda: f.read(1 << 20), b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("where", nargs="?", default="build", help="build directory or dorvanta-cli binary")
    parser.add_argument("--lines", type=int, default=2_000_000)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--calls", type=int, default=300, help="one-call start-up samples")
    args = parser.parse_args()

    cli = find_cli(args.where)
    ddiff = find_ddiff()
    ddiff_name = "ddiff REF -f %db -i %F"
    cli_name, holidays_name = "dorvanta-cli --skip sat,sun", "dorvanta-cli --skip sat,sun --holidays"
    cli_argv = [cli, "diff", "--batch", "--tsv", "--skip", "sat,sun"]

    with tempfile.TemporaryDirectory(prefix="dorvanta-bench-") as tmp:
        config = os.path.join(tmp, "config")
        os.mkdir(config)
        holidays_env = dict(os.environ, XDG_CONFIG_HOME=config)
        dates_path, pairs_path = os.path.join(tmp, "dates.txt"), os.path.join(tmp, "pairs.txt")
        make_input(dates_path, pairs_path, args.lines)
        eighth_dates, eighth_pairs = os.path.join(tmp, "dates8.txt"), os.path.join(tmp, "pairs8.txt")
        make_input(eighth_dates, eighth_pairs, max(1, args.lines // 8))
        print(f"input: {args.lines:,} random dates {FIRST.year}-{LAST.year}, "
              f"alone for ddiff and after {REFERENCE} for dorvanta-cli")

        # name: (argv, input, environment)
        programs = {
            ddiff_name: ([ddiff, REFERENCE, "-f", "%db", "-i", "%F"], dates_path, None),
            cli_name: (cli_argv, pairs_path, None),
            holidays_name: (cli_argv + ["--holidays"], pairs_path, holidays_env),
        }
        # Correct answers first, and a warm file cache for every program.
        outs = {}
        for name, (argv, stdin, env) in programs.items():
            out = os.path.join(tmp, f"out-{len(outs)}.txt")
            _, _, _, status = run(argv, stdin, out, env)
            if status != 0 or count_lines(out) != args.lines:
                sys.exit(f"{name}: status {status}, {count_lines(out)} output lines for {args.lines}")
            outs[name] = out
        check_outputs(dates_path, outs[ddiff_name], outs[cli_name])
        check_holiday_outputs(pairs_path, outs[cli_name], outs[holidays_name])

        walls = {name: [] for name in programs}
        cpus = {name: [] for name in programs}
        names = list(programs)
        for r in range(args.runs):
            # Each run starts with a different program, so none is always first.
            for name in names[r % len(names):] + names[: r % len(names)]:
                argv, stdin, env = programs[name]
                wall, cpu, _, _ = run(argv, stdin, env=env)
                walls[name].append(wall)
                cpus[name].append(cpu)

        load = os.getloadavg()
        print(f"\nthroughput, {args.runs} interleaved runs, load average {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}"
              " (wall clock min / median; CPU time median):")
        for name in names:
            w, c = statistics.median(walls[name]), statistics.median(cpus[name])
            print(f"  {name:40s} {args.lines / min(walls[name]) / 1e6:6.2f} / {args.lines / w / 1e6:6.2f} M lines/s"
                  f"  ({args.lines / c / 1e6:6.2f} by CPU)")
        for name, goal in ((cli_name, GOAL_SKIP), (holidays_name, GOAL_HOLIDAYS)):
            ratios = [a / b for a, b in zip(walls[ddiff_name], walls[name])]
            cpu_ratio = statistics.median(a / b for a, b in zip(cpus[ddiff_name], cpus[name]))
            ratio = statistics.median(ratios)
            print(f"  ratio {name} / {ddiff_name}: {ratio:.2f} (median of per-run ratios, "
                  f"{min(ratios):.2f}-{max(ratios):.2f}; by CPU {cpu_ratio:.2f})"
                  f"  goal >= {goal}: {'met' if ratio >= goal else 'NOT met'}")

        for name in (cli_name, holidays_name):
            argv, _, env = programs[name]
            full, eighth = peak_memory_kib(argv, pairs_path, env), peak_memory_kib(argv, eighth_pairs, env)
            if full and eighth:
                print(f"  {name} peak memory: {full / 1024:.1f} MiB for {args.lines:,} lines, "
                      f"{eighth / 1024:.1f} MiB for {max(1, args.lines // 8):,}")

        # One call, from process start to exit, against programs that do as
        # little: /bin/true shows what starting any program costs here. The
        # holiday call also reads the (empty) configuration folder and builds
        # the holiday set.
        traced = run_capture([cli], {"LD_TRACE_LOADED_OBJECTS": "1"})
        if "Qt" in traced:
            sys.exit("dorvanta-cli maps a Qt library:\n" + traced)
        plain_call = "dorvanta-cli " + " ".join(ONE_CALL)
        holiday_call = plain_call + " --holidays"
        calls = {
            plain_call: ([cli] + ONE_CALL, None),
            holiday_call: ([cli] + ONE_CALL + ["--holidays"], holidays_env),
            "ddiff 2006-03-20 2007-03-10 -f %db": ([ddiff, "2006-03-20", "2007-03-10", "-f", "%db"], None),
            "/bin/true": (["/bin/true"], None),
        }
        times = {name: [] for name in calls}
        for _ in range(20):
            for argv, env in calls.values():
                run(argv, env=env)
        for _ in range(args.calls):
            for name, (argv, env) in calls.items():
                times[name].append(run(argv, env=env)[0])
    print(f"\none call, process start to exit, median of {args.calls} interleaved:")
    for name in calls:
        print(f"  {name:52s} {statistics.median(times[name]) * 1000:6.3f} ms")
    one_call = statistics.median(times[holiday_call]) / statistics.median(times[plain_call])
    print(f"  with --holidays / without: {one_call:.3f}  goal <= {GOAL_ONE_CALL}: "
          f"{'met' if one_call <= GOAL_ONE_CALL else 'NOT met'}")
    print("  libraries mapped by dorvanta-cli: "
          + ", ".join(l.split()[0] for l in traced.splitlines() if l.strip()))


def run_capture(argv, extra_env):
    """Output of argv run with extra environment entries."""
    env = dict(os.environ, **extra_env)
    r, w = os.pipe()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=[(os.POSIX_SPAWN_DUP2, w, 1)])
    os.close(w)
    chunks = []
    while True:
        data = os.read(r, 65536)
        if not data:
            break
        chunks.append(data)
    os.close(r)
    os.waitpid(pid, 0)
    return b"".join(chunks).decode(errors="replace")


if __name__ == "__main__":
    main()
