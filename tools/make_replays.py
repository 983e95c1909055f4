#!/usr/bin/env python3
"""Makes the levels' replays with the autopilot.

    python3 tools/make_replays.py --set Levels --levels 21-40
    python3 tools/make_replays.py --set Vip_Levels --levels 1-5
    python3 tools/make_replays.py --all                 # every shipped level
    python3 tools/make_replays.py --all --check         # only play the committed ones

For each level the autopilot (tools/autopilot, built as kerbside_autopilot)
drives the route that tools/gen_levels.py wrote to tools/routes/<set>/, writes
the inputs it gave as a runner script to tests/app/replays/<set>/LevelNNN.txt,
plays that script back on a fresh save, and plays it again started 3 frames
late and 3 frames early. One line per level: passed (with the car's health at
the end: below 100 means it hit something), TIGHT (passes only as recorded),
or FAILED with what happened and where. AUTOPILOT_TRACE=1 prints where the car
is every quarter second. The exit status is 1 when a level did not pass.
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
SETS = {"Levels": "LevelCount", "Vip_Levels": "VipLevelCount", "Truck_Levels": "TruckLevelCount"}


def level_range(text):
    lo, _, hi = text.partition("-")
    return list(range(int(lo), int(hi or lo) + 1))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--set", choices=sorted(SETS), default="Levels")
    ap.add_argument("--levels", help="N or N-M, in the set")
    ap.add_argument("--all", action="store_true", help="every level of every set")
    ap.add_argument("--check", action="store_true", help="play the committed replays, make none")
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "test"), help="the build tree")
    args = ap.parse_args()

    exe = os.path.join(args.build, "tools", "autopilot", "kerbside_autopilot")
    subprocess.run(["cmake", "--build", args.build, "-j4", "--target", "kerbside_autopilot"], check=True,
                   stdout=subprocess.DEVNULL)
    with open(os.path.join(ROOT, "data", "LevelInfo.json")) as f:
        info = json.load(f)
    if args.all:
        todo = [(s, n) for s, key in SETS.items() for n in range(1, info[key] + 1)]
    elif args.levels:
        todo = [(args.set, n) for n in level_range(args.levels)]
    else:
        ap.error("give --levels N-M or --all")

    failed = 0
    for folder, n in todo:
        name = "Level%03d" % n
        replay = os.path.join(ROOT, "tests", "app", "replays", folder, name + ".txt")
        cmd = [exe, "--set", folder, "--level", str(n)]
        if args.check:
            cmd += ["--check", replay]
        else:
            cmd += ["--route", os.path.join(HERE, "routes", folder, name + ".json"), "--out", replay]
        run = subprocess.run(cmd, stdout=subprocess.PIPE, text=True, cwd=ROOT)
        sys.stdout.write(run.stdout)
        sys.stdout.flush()
        failed += run.returncode != 0
    print("%d of %d levels passed" % (len(todo) - failed, len(todo)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
