#!/usr/bin/env python3
"""Start-up to the end of the first complete frame (the window and all its
children painted), and peak memory, of the program against a bare Qt window
with two month views. Usage:
    scripts/measure-startup.py [build-dir] [runs]
Runs on the platform QT_QPA_PLATFORM names (offscreen when unset); on a
private X server: scripts/with-xvfb.sh scripts/measure-startup.py build"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
env = dict(os.environ)
env.setdefault("QT_QPA_PLATFORM", "offscreen")


def run_once(exe, cwd):
    start = time.time()
    proc = subprocess.Popen([exe], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, cwd=cwd, env=env)
    out = proc.stdout.read().decode()
    _, status, usage = os.wait4(proc.pid, 0)
    painted = [l.split() for l in out.splitlines() if l.startswith("frame-done-us")]
    if not painted:
        raise SystemExit(f"{exe} never painted")
    return int(painted[0][1]) / 1e6 - start, usage.ru_maxrss, int(painted[0][3])  # s, KiB, paints


bare = os.path.join(build, "bench/startup/startup_bare")
ours = os.path.join(build, "bench/startup/startup_dorvanta")
samples = {bare: ([], [], []), ours: ([], [], [])}
# Each run starts in an empty folder, so no saved dates are loaded. The two
# programs take turns, so a busy moment of the machine hits both alike.
with tempfile.TemporaryDirectory() as cwd:
    for exe in (bare, ours):
        run_once(exe, cwd)  # warm the file cache
    for _ in range(runs):
        for exe in (bare, ours):
            t, kib, paints = run_once(exe, cwd)
            samples[exe][0].append(t)
            samples[exe][1].append(kib)
            samples[exe][2].append(paints)


def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return q[0], statistics.median(values), q[2]


print(f"platform {env['QT_QPA_PLATFORM']}, {runs} runs each, load average {os.getloadavg()[0]:.2f}")
for name, exe in (("bare window", bare), ("dorvanta", ours)):
    lo, mid, hi = (v * 1000 for v in quartiles(samples[exe][0]))
    mb = statistics.median(samples[exe][1]) / 1024
    paints = statistics.median(samples[exe][2])
    print(f"{name + ':':13} {mid:7.1f} ms to the full first frame (quartiles {lo:.1f}-{hi:.1f}), "
          f"{mb:6.1f} MiB peak, {paints:.0f} paint events")
ratios = [o / b for o, b in zip(samples[ours][0], samples[bare][0])]
bare_ms, ours_ms = (statistics.median(samples[e][0]) * 1000 for e in (bare, ours))
bare_mb, ours_mb = (statistics.median(samples[e][1]) / 1024 for e in (bare, ours))
print(f"ratio:        {ours_ms / bare_ms:7.2f} x time (run by run: median {statistics.median(ratios):.2f}), "
      f"{ours_mb / bare_mb:.2f} x memory")
