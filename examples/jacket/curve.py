#!/usr/bin/env python3
"""Prints the pushover curve of a run from its screen output (the one-line step summaries): the
lateral deck load (load level of the lateral combination, MN) against the deck displacement (the
control displacement, m), as a table of the steps where a kind of event first occurs, the peak, the
first step 5 % below the peak, the last step and one step per 0.05 m of deck displacement, each row
with the events of the steps since the row before it; then the peak, where the run passed the 5 %
drop or three times the peak's displacement, and the share of steps taken at the minimum step
length.
Usage: curve.py SCREEN [COMBINATION]   (the lateral combination, default 2)"""
import sys

screen = sys.argv[1]
comb = int(sys.argv[2]) if len(sys.argv) > 2 else 2
steps = []  # [step, level, displacement, code text, {event type: count}]
for line in open(screen, errors="replace"):
    p = line.split()
    if len(p) >= 6 and p[0].isdigit() and p[1].isdigit():
        try:
            level, disp = float(p[2]), float(p[4])
        except ValueError:
            continue
        if int(p[0]) == comb:
            steps.append([int(p[1]), level, disp, " ".join(p[6:]), {}])
        continue
    if steps and len(p) == 3 and p[0].isdigit() and p[1].isalpha():
        events = steps[-1][4]
        events[p[1]] = events.get(p[1], 0) + 1
if not steps:
    sys.exit(f"no steps of load combination {comb} in {screen}")

peak = max(range(len(steps)), key=lambda k: steps[k][1])
level0, disp0 = steps[peak][1], steps[peak][2]
drop = next((k for k in range(peak, len(steps))
             if steps[k][1] <= 0.95 * level0 or steps[k][2] >= 3.0 * disp0), None)
shown, seen, mark = set(), set(), 0.0
for k, s in enumerate(steps):
    first = set(s[4]) - seen
    seen |= set(s[4])
    if first or k in (0, peak, drop, len(steps) - 1) or s[2] >= mark:
        shown.add(k)
        while mark <= s[2]:
            mark += 0.05

print(f"{'step':>5} {'load (MN)':>10} {'deck (m)':>9}  events since the row before")
since = {}
for k, s in enumerate(steps):
    for t, n in s[4].items():
        since[t] = since.get(t, 0) + n
    if k not in shown:
        continue
    note = " <- peak" if k == peak else " <- 5 % below the peak" if k == drop else ""
    events = ", ".join(f"{n} {t}" for t, n in sorted(since.items()))
    print(f"{s[0]:5d} {s[1]:10.3f} {s[2]:9.4f}  {events}{note}")
    since = {}
minimum = sum(1 for s in steps if "MIN" in s[3])
print(f"peak {level0:.3f} MN at {disp0:.4f} m (step {steps[peak][0]}); ", end="")
if drop is None:
    print("the run ended before the load fell 5 % below it or the deck moved 3 times its displacement")
else:
    print(f"5 % below it or 3 times its displacement at step {steps[drop][0]} ({steps[drop][1]:.3f} MN, "
          f"{steps[drop][2]:.4f} m)")
print(f"{len(steps)} steps, {minimum} at the minimum step length ({100.0 * minimum / len(steps):.1f} %)")
