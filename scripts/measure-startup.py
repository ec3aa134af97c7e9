#!/usr/bin/env python3
"""Start-up to the first painted frame, and peak memory, of the program
against a bare Qt window with two month views. Usage:
    scripts/measure-startup.py [build-dir] [runs]
Runs on the platform QT_QPA_PLATFORM names (offscreen when unset)."""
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
    painted = [l for l in out.splitlines() if l.startswith("first-paint-us")]
    if not painted:
        raise SystemExit(f"{exe} never painted")
    return int(painted[0].split()[1]) / 1e6 - start, usage.ru_maxrss  # s, KiB


bare = os.path.join(build, "bench/startup/startup_bare")
ours = os.path.join(build, "bench/startup/startup_dorvanta")
samples = {bare: ([], []), ours: ([], [])}
# Each run starts in an empty folder, so no saved dates are loaded. The two
# programs take turns, so a busy moment of the machine hits both alike.
with tempfile.TemporaryDirectory() as cwd:
    for exe in (bare, ours):
        run_once(exe, cwd)  # warm the file cache
    for _ in range(runs):
        for exe in (bare, ours):
            t, kib = run_once(exe, cwd)
            samples[exe][0].append(t)
            samples[exe][1].append(kib)

bare_ms, bare_mb = (statistics.median(samples[bare][0]) * 1000, statistics.median(samples[bare][1]) / 1024)
ours_ms, ours_mb = (statistics.median(samples[ours][0]) * 1000, statistics.median(samples[ours][1]) / 1024)
print(f"bare window:  {bare_ms:7.1f} ms to first paint, {bare_mb:6.1f} MiB peak")
print(f"dorvanta:     {ours_ms:7.1f} ms to first paint, {ours_mb:6.1f} MiB peak")
print(f"ratio:        {ours_ms / bare_ms:7.2f} x time,          {ours_mb / bare_mb:6.2f} x memory")
