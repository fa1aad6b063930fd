#!/usr/bin/env python3
"""Whole-process figures of `brenvolat-report --arbeitszeit --year 2026` with the time sheet, beside
an older build in one run.

Makes two years of working days (every weekday 08:00-12:00 and 12:30-16:45 with input), an entries
file with a hundred entries of every kind (2026) and settings with Bundesland=BY, a Soll, the balance
from 2025-01-01 (so the carried-in balance reads 2025 too) and Urlaubstage. Four cases alternate,
RUNS runs each, under /usr/bin/time -v: each build without any settings on one year file, the old
build with Soll=8:00 on the same two years (its working time as before), the new one with the time
sheet. Then the same cases 50 times in a row per case, for CPU figures finer than time's 10 ms.

Usage: scripts/measure-report-timesheet.py BEFORE/brenvolat-report AFTER/brenvolat-report [RUNS]
"""
import datetime
import os
import re
import statistics
import subprocess
import sys
import tempfile

before, after = (os.path.realpath(p) for p in sys.argv[1:3])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
tmp = tempfile.mkdtemp(prefix="brv-timesheet-measure.")


def year_file(path, y):
    data = bytearray(555555)
    d = datetime.date(y, 1, 1)
    while d.year == y:
        if d.weekday() < 5:
            off = (d.timetuple().tm_yday - 1) * 1440
            for a, e in ((8 * 60, 12 * 60), (12 * 60 + 30, 16 * 60 + 45)):
                data[off + a:off + e] = bytes([240]) * (e - a)
        d += datetime.timedelta(days=1)
    with open(path, "wb") as f:
        f.write(data)


def settings(name, text):
    os.makedirs(f"{tmp}/{name}/brenvolat")
    with open(f"{tmp}/{name}/brenvolat/brenvolat.ini", "w") as f:
        f.write(text)


os.makedirs(f"{tmp}/plain")
os.makedirs(f"{tmp}/data")
year_file(f"{tmp}/plain/Brvo_26.log", 2026)
year_file(f"{tmp}/data/Brvo_25.log", 2025)
year_file(f"{tmp}/data/Brvo_26.log", 2026)
kinds = ["Urlaub", "½ Urlaub", "Krank", "Gleittag", "Frei", "+14:00-17:00 Kundentermin", "−12:00-12:30 privat"]
lines, d = ["# hundert Einträge"], datetime.date(2026, 1, 5)
while len(lines) <= 100:
    if d.weekday() < 5:
        lines.append(f"{d.isoformat()} {kinds[len(lines) % len(kinds)]}")
    d += datetime.timedelta(days=2)
with open(f"{tmp}/data/Arbeitszeit_26.txt", "w") as f:
    f.write("\n".join(lines) + "\n")
os.makedirs(f"{tmp}/none")
settings("old", "[Arbeitszeit]\nSoll=8:00\n")
settings("sheet", "[Arbeitszeit]\nSoll=8:00\nBundesland=BY\nSaldo_Start=+3:30\nSaldo_ab=2025-01-01\nUrlaubstage=30\n")

cases = [
    ("before, no settings, one year file", before, "none", "plain"),
    ("after, no settings, one year file", after, "none", "plain"),
    ("before, Soll=8:00, 2025 and 2026", before, "old", "data"),
    ("after, time sheet, 100 entries, balance from 2025", after, "sheet", "data"),
]
args = ["--arbeitszeit", "--year", "2026"]


def env(cfg):
    return dict(os.environ, XDG_CONFIG_HOME=f"{tmp}/{cfg}", TZ="Europe/Berlin")


results = {c[0]: [] for c in cases}
for _ in range(runs):
    for name, exe, cfg, folder in cases:
        p = subprocess.run(["/usr/bin/time", "-v", exe, "--dir", f"{tmp}/{folder}"] + args, env=env(cfg),
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
        t = p.stderr
        m, s = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)", t).group(1).split(":")[-2:]
        cpu = float(re.search(r"User time \(seconds\): (\S+)", t).group(1)) + float(
            re.search(r"System time \(seconds\): (\S+)", t).group(1))
        rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", t).group(1))
        results[name].append(((int(m) * 60 + float(s)) * 1000, cpu * 1000, rss / 1024))

print(f"load average {os.getloadavg()[0]:.1f}; {runs} runs per case, alternating")
print("| Case | Wall, median (range), ms | User + system, median, ms | Max RSS, median, MiB | 50 in a row: CPU per process, ms |")
print("|---|---|---|---|---|")
for name, exe, cfg, folder in cases:
    w, c, r = zip(*results[name])
    t0 = os.times()
    for _ in range(50):
        subprocess.run([exe, "--dir", f"{tmp}/{folder}"] + args, env=env(cfg), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)
    t1 = os.times()
    per = (t1.children_user - t0.children_user + t1.children_system - t0.children_system) / 50 * 1000
    print(f"| {name} | {statistics.median(w):.0f} ({min(w):.0f}-{max(w):.0f}) | {statistics.median(c):.0f} | "
          f"{statistics.median(r):.1f} | {per:.1f} |")
subprocess.run(["rm", "-rf", tmp], check=False)
