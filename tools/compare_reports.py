#!/usr/bin/env python3
"""Tells whether two builds of the game behave alike, from the reports of many matches.

usage: compare_reports.py BINARY_A BINARY_B [--modes Timer,BattleRoyale,SpeedRun]
                          [--seeds 1-50] [--jobs 3] [--keep DIR] [--alpha 0.05]
                          [--assets DIR]

Every seed of every mode is played headless with the autopilot by both builds, each run with a
fresh data folder. A change that alters reports (a faster physics path, say) plays different
matches seed by seed, so the matches are compared as samples, not pairwise: for each measure
the table gives both medians, a bootstrap 95 % interval for the difference of medians (B - A)
and the two-sided p of a Mann-Whitney U test (normal approximation with tie correction).
The verdict holds every measure's p against alpha with Holm's step-down correction over all
measures of all modes, so that thirty measures of two alike builds do not make one "differ" by
chance. Bots are summarised per match (their mean final size per difficulty), as the bots of a
match are not independent of each other.

Exit status: 0 for the same behaviour, 1 when some measure differs, 2 when matches failed.
"""
import argparse
import concurrent.futures
import json
import math
import os
import random
import subprocess
import sys
import tempfile

MODES = ["Timer", "BattleRoyale", "SpeedRun"]
BOOTSTRAP_ROUNDS = 2000


def seeds(text):
    lo, _, hi = text.partition("-")
    return range(int(lo), int(hi or lo) + 1)


def measures(report):
    """The values of one match that the comparison looks at, by name."""
    player = report.get("player", {})
    holes = report.get("holes", [])
    out = {
        "player place": player.get("place", 0),
        "player points": player.get("points", 0),
        "player size": player.get("size", 0),
        "player kills": sum(h.get("kills", 0) for h in holes if h.get("local")),
        "bot kills": sum(h.get("kills", 0) for h in holes if not h.get("local")),
        "cleared share": player.get("cleared", 0.0),
        "end time": report.get("end", {}).get("game_time", 0.0),
    }
    by_kind = {}
    for h in holes:
        if not h.get("local") and h.get("controller"):
            by_kind.setdefault(h["controller"], []).append(h.get("size", 0))
    for kind, sizes in by_kind.items():
        out[f"{kind} size"] = sum(sizes) / len(sizes)
    return out


def median(xs):
    s = sorted(xs)
    n = len(s)
    if n == 0:
        return float("nan")
    mid = n // 2
    return float(s[mid]) if n % 2 else (s[mid - 1] + s[mid]) / 2.0


def u_statistic(a, b):
    """U of sample A with its mean and its variance under no difference, ties corrected."""
    n1, n2 = len(a), len(b)
    n = n1 + n2
    pooled = sorted([(v, 0) for v in a] + [(v, 1) for v in b])
    ranks_a = 0.0
    tie_term = 0.0
    i = 0
    while i < n:
        j = i
        while j < n and pooled[j][0] == pooled[i][0]:
            j += 1
        rank = (i + 1 + j) / 2.0  # the mean of ranks i+1 .. j
        ranks_a += rank * sum(1 for k in range(i, j) if pooled[k][1] == 0)
        t = j - i
        tie_term += t ** 3 - t
        i = j
    u = ranks_a - n1 * (n1 + 1) / 2.0
    var_u = n1 * n2 / 12.0 * ((n + 1) - tie_term / (n * (n - 1))) if n > 1 else 0.0
    return u, n1 * n2 / 2.0, var_u


def mann_whitney_p(a, b):
    """Two-sided p of the U test by the normal approximation, with continuity correction."""
    if not a or not b:
        return float("nan")
    u, mean_u, var_u = u_statistic(a, b)
    if var_u <= 0.0:
        return 1.0  # every value the same on both sides
    z = max(abs(u - mean_u) - 0.5, 0.0) / math.sqrt(var_u)
    return math.erfc(z / math.sqrt(2.0))


def bootstrap_interval(a, b, rounds=BOOTSTRAP_ROUNDS, seed=1):
    """95 % percentile interval of median(B) - median(A), resampling each side apart."""
    rng = random.Random(seed)
    diffs = []
    for _ in range(rounds):
        ra = [a[rng.randrange(len(a))] for _ in a]
        rb = [b[rng.randrange(len(b))] for _ in b]
        diffs.append(median(rb) - median(ra))
    diffs.sort()
    return diffs[int(0.025 * rounds)], diffs[min(rounds - 1, int(0.975 * rounds))]


def holm(pvalues, alpha):
    """Which of the p values Holm's step-down procedure rejects at family-wise alpha."""
    order = sorted(range(len(pvalues)), key=lambda i: pvalues[i])
    rejected = [False] * len(pvalues)
    m = len(pvalues)
    for rank, i in enumerate(order):
        if pvalues[i] > alpha / (m - rank):
            break
        rejected[i] = True
    return rejected


def compare(samples_a, samples_b, alpha):
    """Rows (mode, measure, median A, median B, interval, p, differs) for every measure that
    both sides hold; samples are {mode: [measures of one match, ...]}."""
    rows = []
    for mode in samples_a:
        names = sorted(set().union(*(m.keys() for m in samples_a[mode] + samples_b.get(mode, []))))
        for name in names:
            a = [m[name] for m in samples_a[mode] if name in m]
            b = [m[name] for m in samples_b.get(mode, []) if name in m]
            if not a or not b:
                continue
            rows.append([mode, name, median(a), median(b), bootstrap_interval(a, b),
                         mann_whitney_p(a, b)])
    rejected = holm([r[5] for r in rows], alpha)
    return [r + [d] for r, d in zip(rows, rejected)]


def verdict(rows):
    differing = [f"{r[0]} {r[1]}" for r in rows if r[6]]
    return "same behaviour" if not differing else "differs in " + ", ".join(differing)


def play(binary, assets, keep, tag, mode, seed):
    with tempfile.TemporaryDirectory() as data:
        report = os.path.join(keep or data, f"{tag}-{mode}-{seed}.json")
        cmd = [binary, "--headless", "--autopilot", "--mode", mode, "--seed", str(seed),
               "--data-dir", data, "--report", report] + (["--assets", assets] if assets else [])
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              check=False)
        try:
            with open(report, encoding="utf-8") as f:
                return tag, mode, seed, json.load(f) if done.returncode == 0 else None
        except (OSError, ValueError):
            return tag, mode, seed, None


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("binary_a")
    p.add_argument("binary_b")
    p.add_argument("--modes", default=",".join(MODES))
    p.add_argument("--seeds", default="1-50")
    p.add_argument("--jobs", type=int, default=3)
    p.add_argument("--keep", help="keep the reports in this folder (A-MODE-SEED.json, B-...)")
    p.add_argument("--alpha", type=float, default=0.05)
    p.add_argument("--assets", help="the game's content, for builds kept apart from theirs")
    a = p.parse_args()
    if a.keep:
        os.makedirs(a.keep, exist_ok=True)
    runs = [(binary, tag, mode, seed) for mode in a.modes.split(",") for seed in seeds(a.seeds)
            for binary, tag in ((a.binary_a, "A"), (a.binary_b, "B"))]
    samples = {"A": {}, "B": {}}
    failed = []
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for tag, mode, seed, report in pool.map(lambda r: play(r[0], a.assets, a.keep, *r[1:]), runs):
            if report is None:
                failed.append(f"{tag} {mode} seed {seed}")
                continue
            samples[tag].setdefault(mode, []).append(measures(report))
    rows = compare(samples["A"], samples["B"], a.alpha)
    print(f"A: {a.binary_a}\nB: {a.binary_b}\nseeds {a.seeds}; interval: bootstrap 95 % of "
          f"median(B) - median(A); p: Mann-Whitney U, Holm-corrected at alpha {a.alpha}\n")
    print("| mode | measure | median A | median B | B - A interval | p | |")
    print("|---|---|---|---|---|---|---|")
    for mode, name, ma, mb, (lo, hi), pv, differs in rows:
        print(f"| {mode} | {name} | {ma:.4g} | {mb:.4g} | [{lo:.4g}, {hi:.4g}] | {pv:.3g} | "
              f"{'differs' if differs else ''} |")
    if failed:
        print("\nno report: " + "; ".join(failed))
    print("\nverdict: " + verdict(rows))
    sys.exit(2 if failed else (1 if any(r[6] for r in rows) else 0))


if __name__ == "__main__":
    main()
