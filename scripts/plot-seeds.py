#!/usr/bin/python3
"""Draws the table of `restaurant --seeds N --csv FILE` as a PNG: the balance over time per seed,
and the spread over the seeds of the time to each unlock and each tutorial step.

usage: scripts/plot-seeds.py seeds.csv seeds.png
(runs with the Debian python3 and its python3-matplotlib package)
"""
import csv
import random
import statistics
import sys

import matplotlib

matplotlib.use("Agg")  # files only, no display needed
import matplotlib.pyplot as plt  # noqa: E402


def read(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        sys.exit(f"{path}: no runs in the table")
    return rows


def number(text):
    return float(text) if text not in ("", None) else None


def milestones(rows, prefix, suffix):
    """(name, minutes of the runs that reached it, reached count) per column, by median time."""
    out = []
    for column in rows[0].keys():
        if not (column.startswith(prefix) and column.endswith(suffix)):
            continue
        times = [number(r[column]) / 60.0 for r in rows if number(r[column]) is not None]
        if times:
            out.append((column[len(prefix): len(column) - len(suffix)], times, len(times)))
    out.sort(key=lambda m: statistics.median(m[1]))
    return out


def spread(axis, items, runs, title):
    labels = [f"{name} ({reached}/{runs})" for name, _, reached in items]
    data = [times for _, times, _ in items]
    axis.boxplot(data, vert=False, labels=labels, showfliers=False, widths=0.6)
    jitter = random.Random(1)  # the same picture for the same table
    for i, times in enumerate(data, start=1):
        ys = [i + jitter.uniform(-0.18, 0.18) for _ in times]
        axis.scatter(times, ys, s=6, alpha=0.45, color="tab:blue", linewidths=0)
    axis.invert_yaxis()
    axis.set_xlabel("simulated minutes")
    axis.set_title(title)
    axis.grid(axis="x", alpha=0.3)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    rows = read(sys.argv[1])
    runs = len(rows)
    minute_columns = [c for c in rows[0].keys() if c.startswith("balance_min")]

    fig, (balance, unlocks, steps) = plt.subplots(
        1, 3, figsize=(20, 8), gridspec_kw={"width_ratios": [1.3, 1, 0.8]})

    series = []
    for r in rows:
        values = [number(r[c]) for c in minute_columns]
        minutes = [i + 1 for i, v in enumerate(values) if v is not None]
        values = [v for v in values if v is not None]
        series.append(values)
        balance.plot(minutes, values, linewidth=0.7, alpha=0.35)
    medians = [statistics.median(s[i] for s in series if len(s) > i)
               for i in range(len(minute_columns)) if any(len(s) > i for s in series)]
    balance.plot(range(1, len(medians) + 1), medians, color="black", linewidth=2.2,
                 label="median")
    balance.set_xlabel("simulated minute")
    balance.set_ylabel("balance (coins)")
    balance.set_title(f"Balance at the end of each minute, {runs} seeds")
    balance.legend(loc="upper left")
    balance.grid(alpha=0.3)

    spread(unlocks, milestones(rows, "", "Unlocked_s"), runs, "Time to each unlock (reached/seeds)")
    spread(steps, [("step " + n, t, k) for n, t, k in milestones(rows, "tutorialStep", "_s")],
           runs, "Time to each tutorial step")

    fig.tight_layout()
    fig.savefig(sys.argv[2], dpi=100)


if __name__ == "__main__":
    main()
