#!/usr/bin/python3
"""The soak's checks and daily figures (tests/soak/soak.sh writes what this reads into OUT_DIR).

Usage: collect.py OUT_DIR DAYS

Checks, each printed as PASS or FAIL (exit status 1 on any FAIL):
  - the year file: nothing is written outside the run, nothing in the stand-by's minutes, no online
    flag (the program runs without a route); a key flag (32) within TOL minutes of each key press
    injected and none farther than that from every key press; the same for the mouse flag (64) and
    the pointer's movements. The driver's clock is fitted to the program's once (one offset, see
    below); injections are at least 20 minutes apart, so the margin cannot hide a stray flag;
  - the on flag (16): minutes without it while the program ran are minutes in which no tick came
    (at x600 a tenth of a second of real time without the processor is a minute). After the program
    was given work (a window opened, a printout) stretches of up to 20 minutes are allowed, elsewhere
    up to 2; each is counted and reported;
  - one printout per simulated day's Ctrl+P;
  - nothing grows: the last complete simulated week's largest value of each figure against the
    first full day's (the first day starting at midnight): resident memory (at 12:30 and the day's
    largest) and the replay records' stored operations and texts within 10 %; timers, widgets,
    canvases and the day's fewest descriptors equal, its most descriptors not above the first
    full week's most. Processor time per simulated hour: the last week's mean within 25 %
    of the first full day's.

Writes days.tsv (one row per simulated day), report.txt and, with gnuplot, soak.png.
"""

import datetime as dt
import os
import shutil
import subprocess
import sys

KEY, MOUSE, ON, ONLINE = 32, 64, 16, 128
# How far (in minutes) a flag may lie from the minute the driver made its input in: the driver reads
# its clock just before it starts xdotool, whose event reaches the X server up to a few tenths of a
# second of real time later on a loaded machine (a tenth of a second is a minute at x600).
TOL = 2
STANDBY_TOL = 5


def read_rows(path):
    with open(path) as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip()]


def minute_of_year(epoch):
    t = dt.datetime.fromtimestamp(epoch, dt.timezone.utc)
    start = dt.datetime(t.year, 1, 1, tzinfo=dt.timezone.utc)
    return int((t - start).total_seconds()) // 60


def day_of(epoch):
    return dt.datetime.fromtimestamp(epoch, dt.timezone.utc).date()


def main():
    out, days = sys.argv[1], int(sys.argv[2])
    lines = []
    failures = []

    def check(ok, text):
        lines.append(("PASS " if ok else "FAIL ") + text)
        if not ok:
            failures.append(text)

    sim0, _real0, speed = read_rows(os.path.join(out, "clock.tsv"))[0]
    sim0, speed = int(sim0), int(speed)
    end = int(read_rows(os.path.join(out, "end.tsv"))[0][0])
    with open(os.path.join(out, "Brvo_26.log"), "rb") as f:
        data = f.read()
    actions = [(int(r[0]), r[1], r[2]) for r in read_rows(os.path.join(out, "actions.tsv"))]
    standby = None
    if os.path.exists(os.path.join(out, "standby.tsv")):
        a, b = read_rows(os.path.join(out, "standby.tsv"))[0]
        standby = (minute_of_year(int(a)), minute_of_year(int(b)))

    # --- the year file against what was injected ---
    # The driver knows the program's clock from the process's start time, which libfaketime's start
    # follows by the program's loading (tenths of a second of real time, minutes of the simulated
    # clock). The one constant offset is fitted: the median, over the key presses, of the distance
    # from the driver's estimate to the nearest minute with the key flag (the flagged minute's
    # middle). Every check below uses the estimate plus this offset.
    year0 = int(dt.datetime(day_of(sim0).year, 1, 1, tzinfo=dt.timezone.utc).timestamp())
    offsets = []
    for s, k, _ in actions:
        if k != "K":
            continue
        m = minute_of_year(s)
        near = [x for x in range(m - 10, m + 11) if 0 <= x < len(data) and data[x] & KEY]
        if near:
            best = min(near, key=lambda x: abs(year0 + x * 60 + 30 - s))
            offsets.append(year0 + best * 60 + 30 - s)
    offset = sorted(offsets)[len(offsets) // 2] if offsets else 0
    lines.append(f"INFO clock offset fitted from {len(offsets)} key presses: {offset} s "
                 f"({offset / speed:.3f} s of real time)")
    actions = [(s + offset, k, w) for s, k, w in actions]
    end += offset
    if standby:
        a, b = read_rows(os.path.join(out, "standby.tsv"))[0]
        standby = (minute_of_year(int(a) + offset), minute_of_year(int(b) + offset))

    last = minute_of_year(end)
    written = [m for m, v in enumerate(data) if v]
    first = written[0] if written else 0
    check(bool(written) and minute_of_year(sim0) <= first and written[-1] <= last + 1,
          f"minutes written only while the program ran: {len(written)} minutes, "
          f"from {first} to {written[-1] if written else '-'}, run from {minute_of_year(sim0)} to {last}")
    # The stand-by's ends (SIGSTOP, SIGCONT: no xdotool between the driver's clock and the event)
    # lie up to xdotool's delay earlier than the fitted clock says, which was fitted on key presses:
    # its inner minutes, STANDBY_TOL minutes off either end, must be empty; its ends are left out
    # of the other checks.
    standby_span = set(range(standby[0] - STANDBY_TOL, standby[1] + STANDBY_TOL + 1)) if standby else set()
    if standby:
        inner = range(standby[0] + STANDBY_TOL, standby[1] - STANDBY_TOL + 1)
        on_in_standby = [m for m in inner if data[m]]
        check(not on_in_standby, f"nothing in the stand-by's {len(inner)} inner minutes "
              f"({standby[0]}..{standby[1]}){': ' + str(on_in_standby[:10]) if on_in_standby else ''}")
    # Minutes without the on flag while the program ran are minutes in which no tick came: at
    # x{speed} a tenth of a second of real time in which the program did not run is a minute. They
    # are expected just after the program was given work (a window opened, a printout, the year read):
    # up to 20 minutes (2 s of real time) from the action on. Elsewhere only the machine's load can
    # hold the program; up to 2 minutes (0.2 s) there are counted as that, longer ones fail.
    work = sorted(minute_of_year(s) for s, _, w in actions
                  if w not in ("input",) and not w.startswith("pointer mousemove_relative"))
    runs = []
    for m in range(first, last - 1):  # the last minute may be the one in progress at the end
        if m in standby_span or data[m] & ON:
            continue
        if runs and runs[-1][1] == m - 1:
            runs[-1][1] = m
        else:
            runs.append([m, m])
    after_work = [r for r in runs if any(w - 1 <= r[0] <= w + 20 for w in work)]
    elsewhere = [r for r in runs if r not in after_work]
    n_work = sum(b - a + 1 for a, b in after_work)
    n_else = sum(b - a + 1 for a, b in elsewhere)
    check(all(b - a + 1 <= 20 for a, b in after_work),
          f"minutes without a tick after the program was given work: {n_work} in {len(after_work)} stretches, "
          f"the longest {max((b - a + 1 for a, b in after_work), default=0)} (at most 20)")
    check(all(b - a + 1 <= 2 for a, b in elsewhere),
          f"minutes without a tick elsewhere: {n_else} in {len(elsewhere)} stretches, the longest "
          f"{max((b - a + 1 for a, b in elsewhere), default=0)} (at most 2){': ' + str(elsewhere[:10]) if elsewhere else ''}")
    lines.append(f"INFO the on flag in {sum(1 for m in range(first, last + 1) if data[m] & ON)} minutes of "
                 f"{last - first + 1} from the first written minute to the end")
    check(not any(v & ONLINE for v in data), "no online flag (no route in the program's namespace)")
    # Input during a stretch without ticks is seen by the first tick after it.
    after_gap = {a - 1: b + 1 for a, b in runs}  # the minute before a stretch -> the first after it

    def near(m, i):
        if abs(m - i) <= TOL:
            return True
        return any(abs(before - i) <= TOL and m == after for before, after in after_gap.items())

    def stalled_at(i):
        return any(abs(before - i) <= TOL for before in after_gap)

    for flag, kind, name in ((KEY, "K", "key"), (MOUSE, "M", "mouse")):
        injected = sorted({minute_of_year(s) for s, k, _ in actions if k == kind})
        flagged = [m for m, v in enumerate(data) if v & flag]
        # A movement of the pointer just before a stretch without ticks is not counted: the first
        # tick after such a stretch only takes the pointer's position to compare with.
        unseen = [i for i in injected
                  if not any(near(m, i) for m in flagged) and not (kind == "M" and stalled_at(i))]
        stray = [m for m in flagged if not any(near(m, i) for i in injected)]
        check(not unseen, f"{name}: each of {len(injected)} injected minutes has the flag within {TOL} minutes"
              f"{': not at ' + str(unseen[:10]) if unseen else ''}")
        check(not stray, f"{name}: none of the {len(flagged)} flagged minutes is farther than {TOL} minutes from an "
              f"injection{': stray at ' + str(stray[:10]) if stray else ''}")
    prints = sum(1 for _, k, w in actions if w == "print")
    with open(os.path.join(out, "printouts.txt")) as f:
        done = int(f.read().strip() or 0)
    check(done == prints, f"printouts: {done} finished jobs for {prints} Ctrl+P")

    # --- daily figures ---
    samples = [tuple(int(x) for x in r) for r in read_rows(os.path.join(out, "samples.tsv"))]
    figures = []
    with open(os.path.join(out, "figures.log")) as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            t = dt.datetime.fromisoformat(parts[0]).replace(tzinfo=dt.timezone.utc).timestamp()
            figures.append((int(t), dict(p.split("=") for p in parts[1:])))
    first_day = day_of(sim0)
    rows = []
    for d in range(days + 1):
        day = first_day + dt.timedelta(days=d)
        noon = int(dt.datetime(day.year, day.month, day.day, 12, 30, tzinfo=dt.timezone.utc).timestamp())
        of_day = [s for s in samples if day_of(s[0]) == day]
        at_noon = min(of_day, key=lambda s: abs(s[0] - noon), default=None)
        fig = min((f for f in figures if day_of(f[0]) == day), key=lambda f: abs(f[0] - (noon - 1800)), default=None)
        # Processor time over the day: from the sample nearest its 00:30 to the next day's.
        nxt = [s for s in samples if day_of(s[0]) == day + dt.timedelta(days=1)]
        cpu_h = None
        if of_day and nxt and of_day[0][0] < noon - 12 * 3600 + 1800:
            a, b = of_day[0], nxt[0]
            cpu_h = (b[3] - a[3]) / a[4] / ((b[0] - a[0]) / 3600)
        if at_noon is None or fig is None:
            continue
        rows.append({
            "day": day.isoformat(), "rss_kb": at_noon[1], "rss_max_kb": max(s[1] for s in of_day),
            "fds": at_noon[2], "fds_min": min(s[2] for s in of_day), "fds_max": max(s[2] for s in of_day),
            "cpu_s_per_h": cpu_h,
            **{k: int(v) for k, v in fig[1].items()},
        })
    cols = ["day", "rss_kb", "rss_max_kb", "fds", "fds_min", "fds_max", "cpu_s_per_h", "widgets", "canvases", "ops", "texts", "pictures",
            "timers"]
    with open(os.path.join(out, "days.tsv"), "w") as f:
        f.write("\t".join(cols) + "\n")
        for r in rows:
            f.write("\t".join("-" if r.get(c) is None else (f"{r[c]:.3f}" if c == "cpu_s_per_h" else str(r[c]))
                              for c in cols) + "\n")

    full = [r for r in rows if r["day"] != first_day.isoformat()]
    if len(full) >= 8:
        base, week = full[0], [r for r in full[-8:-1]]  # the last complete week (the last day is partial)
        for c, margin in (("rss_kb", 0.10), ("rss_max_kb", 0.10), ("ops", 0.10), ("texts", 0.10)):
            top = max(r[c] for r in week)
            check(top <= base[c] * (1 + margin), f"{c}: last week's largest {top} within {int(margin * 100)} % of "
                  f"the first full day's {base[c]}")
        # Descriptors: a sample can fall on a file the program has open for a moment (the routing
        # table it reads at each tick, the year file while a window reads it), so the day's fewest
        # must stay equal and its most must not exceed the first full week's most (the year window,
        # open at one sample a day, holds one or two for a moment while it reads).
        vals = sorted({r["fds_min"] for r in week})
        check(vals == [base["fds_min"]], f"fds_min: last week {vals}, first full day {base['fds_min']}")
        top = max(r["fds_max"] for r in week)
        first_top = max(r["fds_max"] for r in full[:7])
        check(top <= first_top, f"fds_max: last week's most {top}, first full week's most {first_top}")
        for c in ("timers", "widgets", "canvases"):
            vals = sorted({r[c] for r in week})
            check(vals == [base[c]], f"{c}: last week {vals}, first full day {base[c]}")
        cpus = [r["cpu_s_per_h"] for r in week if r["cpu_s_per_h"] is not None]
        if cpus and base["cpu_s_per_h"]:
            mean = sum(cpus) / len(cpus)
            check(mean <= base["cpu_s_per_h"] * 1.25, f"processor time per simulated hour: last week's mean "
                  f"{mean:.3f} s within 25 % of the first full day's {base['cpu_s_per_h']:.3f} s")
    else:
        check(False, f"growth: only {len(full)} full days measured, 8 needed")

    with open(os.path.join(out, "report.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))

    if shutil.which("gnuplot") and rows:
        script = f"""
set terminal pngcairo size 900,560 font ',9'
set output '{out}/soak.png'
set datafile separator '\\t'
set datafile missing '-'
set xdata time
set timefmt '%Y-%m-%d'
set format x '%d.%m.'
set key off
set grid
set yrange [0:*]
set multiplot layout 2,2 title 'Brenvolat, {days} simulated days and 2 hours at x{speed} (daily figures)'
set title "resident memory (MB) at 12:30 and the day's largest"
plot '{out}/days.tsv' using 1:($2/1024) skip 1 with linespoints, '' using 1:($3/1024) skip 1 with lines dt 2
set title "open descriptors (fewest, most of the day's samples), timers"
set key bottom right
set yrange [0:20]
plot '{out}/days.tsv' using 1:5 skip 1 with linespoints title 'fewest descriptors', '' using 1:6 skip 1 with linespoints title 'most descriptors', '' using 1:13 skip 1 with linespoints title 'timers'
set key off
set yrange [0:*]
set title 'replay records: stored operations (all canvases)'
plot '{out}/days.tsv' using 1:10 skip 1 with linespoints
set title 'processor seconds per simulated hour'
plot '{out}/days.tsv' using 1:7 skip 1 with linespoints
unset multiplot
"""
        subprocess.run(["gnuplot"], input=script, text=True, check=False)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
