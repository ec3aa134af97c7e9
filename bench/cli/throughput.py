#!/usr/bin/env python3
"""Throughput and start-up of dorvanta-cli beside GNU dateutils' ddiff.

Generates one file of ISO date pairs, checks that each program answers it
correctly, then runs the programs in turn several times on that same file:
ddiff turning each line into a plain day count, dorvanta-cli computing the
weekday-filtered count and the whole breakdown for each line, once as it is
and once with --holidays (official holidays, from an empty configuration
folder so that no user list of this machine is read). Prints lines per
second, the median ratios, the peak memory, and the median time of one call
from process start to exit.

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

FIRST = datetime.date(1900, 1, 1)
LAST = datetime.date(2100, 12, 31)
REFERENCE = "2000-01-01"
ONE_CALL = ["diff", "2006-03-20", "2007-03-10"]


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


def make_input(path, lines, seed=547610):
    rng = random.Random(seed)
    days = [(FIRST + datetime.timedelta(n)).isoformat() for n in range((LAST - FIRST).days + 1)]
    top = len(days) - 1
    with open(path, "w", encoding="ascii") as f:
        chunk = []
        for _ in range(lines):
            chunk.append(f"{days[rng.randint(0, top)]} {days[rng.randint(0, top)]}\n")
            if len(chunk) == 65536:
                f.write("".join(chunk))
                chunk.clear()
        f.write("".join(chunk))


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


def weekdays_between(a, b):
    """Days in [min, max) that are Monday to Friday: five per whole week, the
    last days walked."""
    lo, hi = min(a, b), max(a, b)
    weeks, rest = divmod((hi - lo).days, 7)
    start = lo + datetime.timedelta(weeks * 7)
    return weeks * 5 + sum(1 for n in range(rest) if (start + datetime.timedelta(n)).weekday() < 5)


def check_outputs(input_path, ddiff_out, cli_out, sample=2000):
    """The first lines of each output against Python's own date arithmetic."""
    ref = datetime.date.fromisoformat(REFERENCE)
    with open(input_path) as fi, open(ddiff_out) as fd, open(cli_out) as fc:
        for i, (line, d, c) in enumerate(zip(fi, fd, fc)):
            if i == sample:
                break
            a, b = (datetime.date.fromisoformat(s) for s in line.split())
            if int(d) != (a - ref).days:
                sys.exit(f"ddiff is wrong on line {i + 1}: {line.strip()} -> {d.strip()}")
            fields = [int(x) for x in c.split("\t")]
            doy = lambda x: x.timetuple().tm_yday
            if fields[0] != weekdays_between(a, b) or fields[8] != doy(a) or fields[9] != doy(b):
                sys.exit(f"dorvanta-cli is wrong on line {i + 1}: {line.strip()} -> {c.strip()}")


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
    # The two forms of ddiff that read a stream; the faster one is the anchor.
    ddiff_forms = {
        "ddiff REF -f %d": [ddiff, REFERENCE, "-f", "%d"],
        "ddiff REF -i %F -f %d": [ddiff, REFERENCE, "-i", "%F", "-f", "%d"],
    }
    cli_argv = [cli, "diff", "--batch", "--tsv", "--skip", "sat,sun"]
    holidays_argv = cli_argv + ["--holidays"]
    cli_name, holidays_name = "dorvanta-cli --skip sat,sun", "dorvanta-cli --skip sat,sun --holidays"

    with tempfile.TemporaryDirectory(prefix="dorvanta-bench-") as tmp:
        config = os.path.join(tmp, "config")
        os.mkdir(config)
        holidays_env = dict(os.environ, XDG_CONFIG_HOME=config)
        input_path = os.path.join(tmp, "pairs.txt")
        make_input(input_path, args.lines)
        eighth_path = os.path.join(tmp, "eighth.txt")
        make_input(eighth_path, max(1, args.lines // 8))
        print(f"input: {args.lines:,} lines of ISO date pairs, {os.path.getsize(input_path):,} bytes")

        # name: (argv, environment)
        programs = {name: (argv, None) for name, argv in ddiff_forms.items()}
        programs[cli_name] = (cli_argv, None)
        programs[holidays_name] = (holidays_argv, holidays_env)
        # Correct answers first, and a warm file cache for every program.
        outs = {}
        for name, (argv, env) in programs.items():
            out = os.path.join(tmp, f"out-{len(outs)}.txt")
            _, _, _, status = run(argv, input_path, out, env)
            if status != 0 or count_lines(out) != args.lines:
                sys.exit(f"{name}: status {status}, {count_lines(out)} output lines for {args.lines}")
            outs[name] = out
        check_outputs(input_path, outs["ddiff REF -f %d"], outs[cli_name])
        check_outputs(input_path, outs["ddiff REF -i %F -f %d"], outs[cli_name])
        check_holiday_outputs(input_path, outs[cli_name], outs[holidays_name])

        walls = {name: [] for name in programs}
        cpus = {name: [] for name in programs}
        names = list(programs)
        for r in range(args.runs):
            # Each run starts with a different program, so none is always first.
            for name in names[r % len(names):] + names[: r % len(names)]:
                argv, env = programs[name]
                wall, cpu, _, _ = run(argv, input_path, env=env)
                walls[name].append(wall)
                cpus[name].append(cpu)

        print(f"\nthroughput, median of {args.runs} runs (wall clock; CPU time beside it):")
        for name in names:
            w, c = statistics.median(walls[name]), statistics.median(cpus[name])
            print(f"  {name:40s} {args.lines / w / 1e6:6.2f} M lines/s  ({args.lines / c / 1e6:6.2f} by CPU)")
        anchor = min(ddiff_forms, key=lambda n: statistics.median(walls[n]))
        for name in (cli_name, holidays_name):
            ratio = statistics.median(a / b for a, b in zip(walls[anchor], walls[name]))
            cpu_ratio = statistics.median(a / b for a, b in zip(cpus[anchor], cpus[name]))
            print(f"  ratio {name} / {anchor}: {ratio:.2f} (median of per-run ratios; by CPU {cpu_ratio:.2f})"
                  f"  goal >= 1.0: {'met' if ratio >= 1.0 else 'NOT met'}")

        for name in (cli_name, holidays_name):
            argv, env = programs[name]
            full, eighth = peak_memory_kib(argv, input_path, env), peak_memory_kib(argv, eighth_path, env)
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
        calls = {
            "dorvanta-cli " + " ".join(ONE_CALL): ([cli] + ONE_CALL, None),
            "dorvanta-cli " + " ".join(ONE_CALL) + " --holidays": ([cli] + ONE_CALL + ["--holidays"], holidays_env),
            "ddiff 2006-03-20 2007-03-10": ([ddiff, "2006-03-20", "2007-03-10"], None),
            "/bin/true": (["/bin/true"], None),
        }
        times = {name: [] for name in calls}
        for _ in range(20):
            for argv, env in calls.values():
                run(argv, env=env)
        for _ in range(args.calls):
            for name, (argv, env) in calls.items():
                times[name].append(run(argv, env=env)[0])
    print(f"\none call, process start to exit, median of {args.calls}:")
    for name in calls:
        print(f"  {name:52s} {statistics.median(times[name]) * 1000:6.3f} ms")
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
