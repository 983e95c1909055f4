#!/usr/bin/env python3
"""Writes the shipped level files and the level catalogue.

    python3 tools/gen_levels.py            # into data/
    python3 tools/gen_levels.py --out DIR  # elsewhere (to compare)

The layouts live in tools/levels/ (normal_early, normal_middle, normal_late,
bonus; the builder in base.py). Each level also gets a route for the autopilot
(tools/routes/<folder>/LevelNNN.json), which drives it to make its replay.
The levels are data: run this after changing a layout and commit the JSON it
writes. Output is deterministic. Coordinates: metres, y up, the car starts at
the origin facing +z (heading 0); a heading turns about y, 90 faces +x.
"""
import argparse
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levels import bonus, normal_early, normal_middle, normal_late  # noqa: E402

LAST_UPDATED = 1798588800  # bump when the set of levels changes

def dump(doc):
    text = json.dumps(doc, indent=2)
    # Short lists of numbers on one line: [1.0, 2.0, 3.0].
    return re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text) + "\n"


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump(doc))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.join(here, "..", "data"))
    ap.add_argument("--routes", default=os.path.join(here, "routes"), help="where the autopilot's routes go")
    args = ap.parse_args()
    out = os.path.normpath(args.out)
    routes = os.path.normpath(args.routes)
    normal = normal_early.levels() + normal_middle.levels() + normal_late.levels()
    sets = [("Levels", normal), ("Vip_Levels", bonus.vip_levels()), ("Truck_Levels", bonus.truck_levels())]
    for folder, levels in sets:
        for i, built in enumerate(levels, 1):
            name = "Level%03d" % i
            assert built.doc["name"] == name, (folder, built.doc["name"])
            write(os.path.join(out, folder, name + ".json"), built.doc)
            write(os.path.join(routes, folder, name + ".json"), built.route)
    write(os.path.join(out, "LevelInfo.json"), {
        "LevelCount": len(sets[0][1]), "VipLevelCount": len(sets[1][1]), "TruckLevelCount": len(sets[2][1]),
        "LastUpdated": LAST_UPDATED})
    print("wrote %d levels to %s" % (sum(len(l) for _, l in sets), out))


if __name__ == "__main__":
    main()
