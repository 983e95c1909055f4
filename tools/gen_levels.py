#!/usr/bin/env python3
"""Writes the shipped level files and the level catalogue.

    python3 tools/gen_levels.py            # into data/
    python3 tools/gen_levels.py --out DIR  # elsewhere (to compare)

The levels are data: run this after changing a layout and commit the JSON it
writes. Output is deterministic. Coordinates: metres, y up, the car starts at
the origin facing +z (heading 0); a heading turns about y, 90 faces +x.
"""
import argparse
import json
import math
import os
import re

LAST_UPDATED = 1766707200  # bump when the set of levels changes

# Footprints of the cars the layouts are made for (data/cars).
CAR_W, CAR_L = 1.8, 4.2
LIMO_W, LIMO_L = 2.0, 6.4
TRUCK_W, TRUCK_L = 2.5, 10.0  # cab and trailer

PARKED_COLOURS = ["#3B6FB6", "#E0E0E0", "#2F2F33", "#8A9A5B", "#C46A2B", "#7A3E9D", "#B0B8C0"]
PARKED_CARS = ["car_basic", "car_muscle", "car_super"]


def r3(v):
    return round(float(v), 3)


def vec(*xs):
    return [r3(x) for x in xs]


class Level:
    def __init__(self, name, start=(0, 0), heading=0.0):
        self.d = {"name": name, "start": {"position": vec(start[0], 0, start[1]), "heading": heading},
                  "parkSpots": []}
        self.points = [start]
        self.parked_index = 0

    def set(self, **kw):
        self.d.update(kw)
        return self

    def _list(self, key):
        return self.d.setdefault(key, [])

    def spot(self, x, z, heading=0.0, w=3.0, l=6.0, arrow=True):
        s = {"center": vec(x, 0, z), "size": vec(w, l), "heading": heading}
        if not arrow:
            s["arrowMovement"] = False
        self.d["parkSpots"].append(s)
        self.points.append((x, z))
        return self

    def parked(self, x, z, heading=0.0, car=None):
        i = self.parked_index
        self.parked_index += 1
        self._list("parkedCars").append({
            "car": car or PARKED_CARS[i % len(PARKED_CARS)], "position": vec(x, 0, z), "heading": heading,
            "colour": PARKED_COLOURS[i % len(PARKED_COLOURS)]})
        self.points.append((x, z))
        return self

    def box(self, key, x, z, sx, sz, sy=1.0, heading=0.0, colour="#9A9A9A", y=None):
        self._list(key).append({"center": vec(x, sy / 2 if y is None else y, z), "size": vec(sx, sy, sz),
                                "heading": heading, "colour": colour})
        self.points.append((x, z))
        return self

    def wall(self, x, z, sx, sz, heading=0.0):
        return self.box("walls", x, z, sx, sz, 1.2, heading, "#C9C2B3")

    def pavement(self, x, z, sx, sz, heading=0.0):
        return self.box("pavements", x, z, sx, sz, 0.15, heading, "#B8B8B0")

    def cone(self, x, z):
        return self.box("props", x, z, 0.4, 0.4, 0.7, 0.0, "#FF7A1A")

    def row(self, x0, z0, dx, dz, count, skip, heading, spot_w=3.0, spot_l=6.0):
        """A row of bays; the bays in `skip` are left free (and become spots, in order)."""
        for k in range(count):
            x, z = x0 + dx * k, z0 + dz * k
            if k in skip:
                self.spot(x, z, heading, spot_w, spot_l)
            else:
                self.parked(x, z, heading)
        return self

    def drop_behind(self, edge_z):
        """The lot ends at z = edge_z behind the start: an open edge over a pit.

        Every fail volume shows what it is; this one is a drop (kind "Drop"),
        lying off the ground across the whole lot, so driving over the edge is
        seen to be a fall."""
        self.drop_edge = edge_z
        return self

    def add(self, key, item):
        self._list(key).append(item)
        return self

    def done(self, margin=12.0):
        xs = [p[0] for p in self.points]
        zs = [p[1] for p in self.points]
        x0, x1 = min(xs) - margin, max(xs) + margin
        z0, z1 = min(zs) - margin, max(zs) + margin
        edge = getattr(self, "drop_edge", None)
        if edge is not None:
            z0 = edge
        cx, cz, sx, sz = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
        self.d["ground"] = {"center": vec(cx, 0, cz), "size": vec(sx, sz), "colour": "#5A5D63"}
        # A low wall round the lot keeps the car on the ground (not along a drop).
        walls = self._list("walls")
        sides = [(cx, z1, sx, 0.5), (x0, cz, 0.5, sz), (x1, cz, 0.5, sz)]
        if edge is None:
            sides.insert(1, (cx, z0, sx, 0.5))
        else:
            self._list("failVolumes").append(
                {"center": vec(cx, -1, z0 - 1.5), "size": vec(sx, 4, 3), "kind": "Drop"})
        for (x, z, wx, wz) in sides:
            walls.append({"name": "Boundary%d" % len(walls), "center": vec(x, 0.6, z), "size": vec(wx, 1.2, wz),
                          "heading": 0, "colour": "#C9C2B3"})
        self.d.setdefault("effects", []).append({"kind": "Confetti"})
        return self.d


def straight(name, dist=20.0, w=3.2, l=6.4):
    return Level(name).spot(0, dist, 0, w, l)


def normal_levels():
    L = []
    # 1: drive straight ahead into the spot.
    L.append(straight("Level001", 20, 3.4, 7.0).done())
    # 2: the same with a brake lesson on the way.
    lv = straight("Level002", 24, 3.2, 6.6)
    lv.add("tutorials", {"kind": "Brake", "trigger": {"center": vec(0, 1, 10), "size": vec(6, 2, 2)}})
    L.append(lv.done())
    # 3, 4: a turn into a spot to the right, then to the left.
    L.append(Level("Level003").spot(12, 22, 90, 3.2, 6.4).pavement(0, 32, 30, 3).done())
    L.append(Level("Level004").spot(-12, 22, -90, 3.2, 6.4).pavement(0, 32, 30, 3).done())
    # 5: straight between walls; the lot ends in a drop behind the start that fails the level.
    lv = straight("Level005", 26, 3.0, 6.2).wall(-3.5, 14, 0.4, 18).wall(3.5, 14, 0.4, 18)
    L.append(lv.drop_behind(-8).done())
    # 6: reverse straight back into a spot behind (the gear lesson).
    lv = Level("Level006").spot(0, -12, 0, 3.2, 6.6).set(truckCam="Reverse")
    lv.add("tutorials", {"kind": "Gear"})
    L.append(lv.wall(0, 8, 8, 0.4).done())
    # 7: a bay between two parked cars, straight ahead.
    lv = Level("Level007").row(-6.4, 22, 3.2, 0, 5, {2}, 0)
    lv.add("pedestrians", {"start": vec(-4, 0, 12), "end": vec(4, 0, 12), "speed": 1.2, "skin": "Boy"})
    L.append(lv.done())
    # 8: reverse into a bay between parked cars.
    L.append(Level("Level008").row(-6.4, -12, 3.2, 0, 5, {2}, 0).wall(0, 10, 10, 0.4).done())
    # 9: turn right into a bay of a row on the right.
    L.append(Level("Level009").row(11, 8, 0, 3.2, 7, {4}, 90).pavement(14.5, 17.6, 1.5, 26).done())
    # 10: two spots in a row, straight ahead.
    L.append(Level("Level010").spot(0, 18, 0, 3.2, 6.4).spot(0, 40, 0, 3.2, 6.4)
             .add("coins", {"position": vec(0, 0.8, 6)}).add("coins", {"position": vec(0, 0.8, 10)})
             .add("coins", {"position": vec(0, 0.8, 28)})
             .add("checkpoints", {"center": vec(0, 1, 18), "size": vec(4, 2, 2)}).done())
    # 11: turn left into a bay of a row on the left, cones on the way.
    L.append(Level("Level011").row(-11, 10, 0, 3.1, 7, {3}, -90).cone(-2, 14).cone(2, 14).done())
    # 12: drive past the row, then reverse into a bay.
    L.append(Level("Level012").row(7, 14, 0, 3.1, 6, {2}, -90).wall(-3.5, 16, 0.4, 24).done())
    # 13: two spots: ahead, then behind in reverse, coins on both ways.
    L.append(Level("Level013").spot(0, 20, 0, 3.1, 6.2).spot(0, -6, 0, 3.1, 6.2)
             .add("coins", {"position": vec(0, 0.8, 9)}).add("coins", {"position": vec(0, 0.8, 4)})
             .add("checkpoints", {"center": vec(0, 1, 20), "size": vec(4, 2, 2)}).done())
    # 14: a tight bay, parked cars on both sides, behind a gate that opens as the car comes.
    lv = Level("Level014").row(-8.4, 24, 2.8, 0, 7, {3}, 0, 2.8, 5.6).row(-8.4, 36, 2.8, 0, 7, {}, 180)
    lv.add("barriers", {"kind": "Gate", "trigger": {"center": vec(0, 1, 10), "size": vec(6, 2, 10)},
                        "arm": {"center": vec(2.2, 1.0, 14), "size": vec(4.4, 0.2, 0.2)}})
    L.append(lv.wall(3.2, 14, 2, 0.4).wall(-3.2, 14, 2, 0.4).done())
    # 15: a street with traffic across, then a bay.
    lv = Level("Level015").row(-6.2, 34, 3.1, 0, 5, {2}, 0)
    lv.add("traffic", {"start": vec(-30, 0, 16), "end": vec(30, 0, 16), "cars": ["car_basic", "car_muscle"],
                       "spawnPeriod": 6, "spawnPeriodVariance": 2, "speed": 5,
                       "triggers": [{"center": vec(0, 1, 14), "size": vec(8, 2, 10)}]})
    L.append(lv.pavement(0, 12, 60, 1.5).pavement(0, 20, 60, 1.5).done())
    # 16: three spots in a row, posts that sink as the car comes between the first two.
    lv = Level("Level016").spot(0, 16, 0, 3.0, 6.2).spot(0, 34, 0, 3.0, 6.2).spot(0, 52, 0, 3.0, 6.2)
    lv.add("barriers", {"kind": "Posts", "trigger": {"center": vec(0, 1, 25), "size": vec(5, 2, 8)},
                        "arm": {"center": vec(0, 0, 25), "size": vec(0.3, 0.7, 0.3)}, "posts": 3})
    L.append(lv.add("coins", {"position": vec(0, 0.8, 43)}).done())
    # 17: a slalom of cones and a swinging obstacle before the bay.
    lv = Level("Level017").row(-6.2, 40, 3.1, 0, 5, {2}, 0)
    for k, x in enumerate((-2.5, 2.5, -2.5, 2.5)):
        lv.cone(x, 8 + 6 * k)
    lv.add("obstacles", {"kind": "Axe", "center": vec(0, 3.5, 32), "size": vec(0.6, 3, 0.6), "maxAngle": 45,
                         "colour": "#D04040"})
    lv.add("obstacles", {"kind": "Slider", "center": vec(0, 0.5, 26), "size": vec(1, 1, 1), "minX": -5,
                         "maxX": -3, "colour": "#D04040"})
    L.append(lv.done())
    # 18: a tight reverse bay beside a street with traffic.
    lv = Level("Level018").row(-8.4, -14, 2.8, 0, 7, {3}, 0, 2.8, 5.6)
    lv.add("traffic", {"start": vec(30, 0, 14), "end": vec(-30, 0, 14), "cars": ["car_basic"], "blink": True,
                       "triggers": [{"center": vec(0, 1, 9), "size": vec(8, 2, 4)}]})
    lv.add("shuttles", {"car": "car_muscle", "start": vec(-12, 0, -4), "end": vec(12, 0, -4), "speed": 3,
                        "blink": True})
    L.append(lv.pavement(0, 10, 60, 1.5).done())
    # 19: three spots with turns: right, ahead, left.
    L.append(Level("Level019").spot(12, 16, 90, 3.0, 6.2).spot(12, 40, 0, 3.0, 6.2).spot(0, 56, -90, 3.0, 6.2)
             .add("obstacles", {"kind": "Spinner", "center": vec(-6, 0.6, 30), "size": vec(4, 0.3, 0.3),
                                "rotationAmount": 90, "colour": "#D04040"})
             .add("obstacles", {"kind": "AutoRotator", "center": vec(6, 0.5, 48), "size": vec(3, 0.4, 0.4),
                                "angularSpeed": 30, "colour": "#D04040"})
             .add("checkpoints", {"center": vec(12, 1, 16), "size": vec(4, 2, 4)})
             .add("checkpoints", {"center": vec(12, 1, 40), "size": vec(4, 2, 4)}).done())
    # 20: the finale: people crossing, traffic, three tight bays.
    lv = (Level("Level020").row(-8.4, 24, 2.8, 0, 7, {1}, 0, 2.8, 5.8)
          .row(-8.4, 46, 2.8, 0, 7, {5}, 0, 2.8, 5.8).row(11, 60, 0, 2.8, 5, {2}, 90, 2.8, 5.8))
    lv.add("pedestrians", {"start": vec(-10, 0, 14), "end": vec(10, 0, 14), "speed": 1.4, "skin": "Girl"})
    lv.add("pedestrians", {"start": vec(9, 0, 17), "end": vec(-9, 0, 17), "speed": 1.1, "skin": "Boy"})
    lv.add("traffic", {"start": vec(-30, 0, 35), "end": vec(30, 0, 35), "cars": ["car_basic", "car_super"],
                       "blink": True,
                       "triggers": [{"center": vec(0, 1, 31), "size": vec(8, 2, 4)}]})
    lv.add("coins", {"position": vec(0, 0.8, 8)}).add("coins", {"position": vec(0, 0.8, 12)})
    L.append(lv.done())
    return L


def vip_levels():
    return [
        Level("Level001").spot(0, 24, 0, 3.4, 8.4).done(),
        Level("Level002").spot(14, 26, 90, 3.4, 8.4).done(),
        Level("Level003").spot(0, -16, 0, 3.4, 8.4).wall(0, 10, 10, 0.4).done(),
    ]


def truck_levels():
    # The truck's footprint lies mostly behind it (the trailer): a spot centred
    # 2.5 m behind where the truck stops.
    return [
        Level("Level001").spot(0, 30, 0, 3.8, 12.5).set(successThreshold=0.85).done(16),
        Level("Level002").spot(18, 34, 90, 3.8, 12.5).done(16),
        Level("Level003").spot(0, -20, 0, 3.8, 12.5).set(truckCam="Reverse").done(16),
    ]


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
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
    out = os.path.normpath(ap.parse_args().out)
    sets = [("Levels", normal_levels()), ("Vip_Levels", vip_levels()), ("Truck_Levels", truck_levels())]
    for folder, levels in sets:
        for i, doc in enumerate(levels, 1):
            assert doc["name"] == "Level%03d" % i, doc["name"]
            write(os.path.join(out, folder, "Level%03d.json" % i), doc)
    write(os.path.join(out, "LevelInfo.json"), {
        "LevelCount": len(sets[0][1]), "VipLevelCount": len(sets[1][1]), "TruckLevelCount": len(sets[2][1]),
        "LastUpdated": LAST_UPDATED})
    print("wrote %d levels to %s" % (sum(len(l) for _, l in sets), out))


if __name__ == "__main__":
    main()
