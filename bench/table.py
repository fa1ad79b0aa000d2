#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the paired benchmarks of Google Benchmark JSON files as one Markdown table.

Each row is a measure against its baseline from the same run: medians over the rounds, minimums
in brackets, the limits the measure is held to and whether it meets them. The exit status is 1
when a benchmark failed or allocated where it may not, and with --strict also when a limit is
missed.
"""
import json
import sys


def micros(v):
    return f"{v:.3f}" if v < 10 else f"{v:.1f}"


def main(args):
    strict = "--strict" in args
    files = [a for a in args if a != "--strict"]
    rows, bad = [], False
    for path in files:
        with open(path) as f:
            report = json.load(f)
        for b in report.get("benchmarks", []):
            name = b["name"].replace("/iterations:61", "").replace("/manual_time", "")
            name = "/".join(p for p in name.split("/") if not p.startswith("iterations:"))
            if b.get("error_occurred"):
                message = b.get("error_message", "")
                rows.append(f"| {name} | skipped: {message} | | | | | |")
                bad = bad or "no X server" not in message
                continue
            if "r_med" not in b:
                continue
            limits, met = [], True
            if b["r_limit"] > 0:
                limits.append(f"ratio <= {b['r_limit']:g}")
                met &= b["r_med"] <= b["r_limit"]
            if b["t_limit"] > 0:
                limits.append(f"measure <= {b['t_limit']:g} us")
                met &= b["t_med"] <= b["t_limit"]
            if b["b_limit"] > 0:
                limits.append(f"baseline <= {b['b_limit']:g} us")
                met &= b["b_med"] <= b["b_limit"]
            allocs = f"{b['allocs']:.2f} / {b['b_allocs']:.2f}"
            if b["alloc_free"]:
                limits.append("no allocation")
                allocation_free = b["allocs"] == 0 and b["b_allocs"] == 0
                met &= allocation_free
                bad = bad or not allocation_free
            verdict = ("met" if met else "MISSED") if limits else "(no limit)"
            bad = bad or (strict and not met)
            rows.append(
                f"| {name} | {micros(b['t_med'])} ({micros(b['t_min'])}) | {b.get('label', '')}: "
                f"{micros(b['b_med'])} ({micros(b['b_min'])}) | {b['r_med']:.2f} ({b['r_min']:.2f}) "
                f"| {allocs} | {', '.join(limits) or '-'} | {verdict} |")
    print("| Benchmark | Measure, us | Baseline, us | Ratio | Allocations per call | Limits | |")
    print("|---|---|---|---|---|---|---|")
    print("\n".join(rows))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
