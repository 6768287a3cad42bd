#!/usr/bin/env python3
"""Runs headless matches and tabulates the `anomalies` of their reports.

usage: match_anomalies.py BINARY OUTDIR [--modes Timer,BattleRoyale] [--seeds 1-12] [--jobs 4]

Each mode and seed is played with and without the autopilot; the reports are kept in OUTDIR
(MODE-SEED-auto.json, MODE-SEED-idle.json) and the table sums them per mode and overall.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

# Summed over the matches; the others are taken as the largest.
SUMMED = ["launched_upward", "floating_at_end", "bots_still_2s", "bots_still_3s",
          "traffic_outside_walls", "respawns", "respawns_displaced", "respawns_lifted",
          "lost_below_floor", "wider_than_size20_opening"]
LARGEST = ["fastest_launch", "longest_still_bot", "farthest_traffic"]


def seeds(text):
    lo, _, hi = text.partition("-")
    return range(int(lo), int(hi or lo) + 1)


def play(binary, outdir, mode, seed, auto):
    report = os.path.join(outdir, f"{mode}-{seed}-{'auto' if auto else 'idle'}.json")
    with tempfile.TemporaryDirectory() as data:
        cmd = [binary, "--headless", "--mode", mode, "--seed", str(seed), "--data-dir", data,
               "--report", report]
        if auto:
            cmd.append("--autopilot")
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return mode, report


def main():
    p = argparse.ArgumentParser()
    p.add_argument("binary")
    p.add_argument("outdir")
    p.add_argument("--modes", default="Timer,BattleRoyale")
    p.add_argument("--seeds", default="1-12")
    p.add_argument("--jobs", type=int, default=4)
    a = p.parse_args()
    os.makedirs(a.outdir, exist_ok=True)
    runs = [(m, s, auto) for m in a.modes.split(",") for s in seeds(a.seeds) for auto in (True, False)]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        done = list(pool.map(lambda r: play(a.binary, a.outdir, *r), runs))
    table = {}
    for mode, path in done:
        try:
            an = json.load(open(path))["anomalies"]
        except (OSError, KeyError, ValueError):
            print(f"no report: {path}", file=sys.stderr)
            continue
        for col in (mode, "all"):
            t = table.setdefault(col, {"matches": 0})
            t["matches"] += 1
            for k in SUMMED:
                t[k] = t.get(k, 0) + an.get(k, 0)
            for k in LARGEST:
                t[k] = max(t.get(k, 0.0), an.get(k, 0.0))
    cols = list(table)
    print("| anomaly | " + " | ".join(cols) + " |")
    print("|---|" + "---|" * len(cols))
    for k in ["matches"] + SUMMED + LARGEST:
        cells = [f"{table[c].get(k, 0):.1f}" if k in LARGEST else str(table[c].get(k, 0))
                 for c in cols]
        print(f"| {k} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
