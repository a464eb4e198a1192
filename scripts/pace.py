#!/usr/bin/env python3
"""Plays fresh profiles with the autopilot, headless, offline and against a local time server,
and prints one line of pace figures per run. Offline runs ask a local address on which nothing
listens, so no run reaches beyond this machine.

    python3 scripts/pace.py [--binary build/release/lodestar] [--seeds 5 6 7]
                            [--seconds 5400] [--modes offline online] [--jobs 3] [--keep DIR]

A run's report (--report) is kept in --keep (default: a fresh folder, printed at the end).
"""
import argparse
import concurrent.futures
import email.utils
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading


class DateHandler(http.server.BaseHTTPRequestHandler):
    """Answers every GET with an empty page and the current time in its Date header."""

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *args):
        pass


def start_time_server():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), DateHandler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def refusing_url():
    """A local address nothing listens on: offline runs ask it and are refused at once."""
    import socket
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    return f"http://127.0.0.1:{port}/"


def summary(report, seconds):
    pace = report["pace"]
    levels = {e["level"]: e["time"] for e in pace["levelUps"]}
    worlds = {e["world"]: e["time"] for e in pace["worldsReached"]}
    share = pace["pilot"].get("sharePerGoal", {})
    gap = pace.get("longestLevelGap") or {}
    per_world = pace["quests"].get("claimedPerWorld", {})
    fights = share.get("fight", 0) + share.get("retreat", 0)
    work = share.get("mine", 0) + share.get("sell", 0) + share.get("shop", 0) + share.get("pay", 0)
    return {
        "level 2/4/7": "/".join(fmt(levels.get(l)) for l in (2, 4, 7)),
        "world 2/3": "/".join(fmt(worlds.get(w)) for w in (2, 3)),
        "last level": f"{pace['level']} at {fmt(levels.get(pace['level']))}",
        "quests": pace["quests"]["claimed"],
        "per world": " ".join(f"w{w}:{v['claimed']}" for w, v in sorted(per_world.items())),
        "deaths": pace["combat"]["deaths"],
        "longest gap": f"{fmt(gap.get('seconds'))} (to {gap.get('toLevel')}), open {fmt(gap.get('openSeconds'))}",
        "fight+retreat": f"{fights:.0%}",
        "mine+sell+shop+pay": f"{work:.0%}",
        "buys/10 min": ",".join(str(c) for c in pace.get("purchasesPer10Minutes", [])),
    }


def fmt(t):
    return "-" if t is None else f"{t:.0f}"


def run(binary, seed, mode, seconds, url, keep, extra):
    profile = tempfile.mkdtemp(prefix=f"pace-{mode}-{seed}-")
    report = os.path.join(keep, f"{mode}-{seed}.json")
    cmd = [binary, "--headless", "--autopilot", "--seed", str(seed), "--seconds", str(seconds),
           "--profile", profile, "--report", report] + extra
    cmd += ["--time-source", url if mode == "online" else refusing_url()]
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    with open(report) as f:
        return seed, mode, summary(json.load(f), seconds)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/release/lodestar")
    parser.add_argument("--seeds", type=int, nargs="+", default=[5, 6, 7])
    parser.add_argument("--seconds", type=float, default=5400)
    parser.add_argument("--modes", nargs="+", default=["offline", "online"])
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--keep", default=None)
    parser.add_argument("extra", nargs="*", help="further game options (after --)")
    args = parser.parse_args()
    keep = args.keep or tempfile.mkdtemp(prefix="pace-reports-")
    os.makedirs(keep, exist_ok=True)
    server = start_time_server()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    jobs = [(s, m) for m in args.modes for s in args.seeds]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(
            lambda j: run(args.binary, j[0], j[1], args.seconds, url, keep, args.extra), jobs))
    columns = list(results[0][2].keys())
    print("| seed, mode | " + " | ".join(columns) + " |")
    print("|" + "---|" * (len(columns) + 1))
    for seed, mode, row in results:
        print(f"| {seed} {mode} | " + " | ".join(str(row[c]) for c in columns) + " |")
    print(f"reports in {keep}", file=sys.stderr)


if __name__ == "__main__":
    main()
