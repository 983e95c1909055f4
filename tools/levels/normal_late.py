"""Normal levels 41-60: the hard ones, combining everything, with a few breathers.

The late levels are courses: a chain of stretches driven up the lot (+z), each
placing its own scenery and adding its own route steps. A stretch starts with
the car at (x, z) heading +z and leaves it there again, further on, so any
stretch can follow any other.
"""
from levels.base import Level, vec

LANE_CARS = ["car_basic", "car_muscle", "car_super"]
RED = "#D04040"


class Course:
    def __init__(self, name):
        self.lv = Level(name)
        # Let the car settle on its wheels before driving off.
        self.lv.hold(90)
        self.x, self.z = 0.0, 0.0
        self.far_drop = False

    # --- scenery helpers ---

    def kerb_x(self, z, x0, x1, gaps=(), depth=1.2):
        """A kerb along x from x0 to x1, broken by (centre, width) gaps."""
        cuts = sorted((g - w / 2, g + w / 2) for g, w in gaps)
        a = x0
        for lo, hi in cuts + [(x1, x1)]:
            if lo - a > 0.5:
                self.lv.pavement((a + lo) / 2, z, lo - a, depth)
            a = max(a, hi)
        return self

    def kerb_z(self, x, z0, z1, gaps=(), width=0.8):
        """A kerb along z from z0 to z1, broken by (centre, length) gaps."""
        cuts = sorted((g - w / 2, g + w / 2) for g, w in gaps)
        a = z0
        for lo, hi in cuts + [(z1, z1)]:
            if lo - a > 0.5:
                self.lv.pavement(x, (a + lo) / 2, width, lo - a)
            a = max(a, hi)
        return self

    def water(self, x, z, sx, sz):
        self.lv.add("failVolumes", {"center": vec(x, 0.5, z), "size": vec(sx, 1.5, sz), "kind": "Water"})
        self.lv.points += [(x - sx / 2, z - sz / 2), (x + sx / 2, z + sz / 2)]
        return self

    def hazard(self, x, z, sx, sz):
        self.lv.add("failVolumes", {"center": vec(x, 0.5, z), "size": vec(sx, 1.5, sz), "kind": "Hazard"})
        self.lv.points.append((x, z))
        return self

    def coin(self, x, z):
        self.lv.add("coins", {"position": vec(x, 0.8, z)})
        return self

    def axe(self, x, z, max_angle=35, length=3.0, pivot_y=3.6):
        self.lv.add("obstacles", {"kind": "Axe", "center": vec(x, pivot_y, z), "size": vec(0.5, length, 0.5),
                                  "maxAngle": max_angle, "colour": RED})
        return self

    def slider(self, x, z, min_x, max_x):
        self.lv.add("obstacles", {"kind": "Slider", "center": vec(x, 0.5, z), "size": vec(1.2, 0.9, 1.2),
                                  "minX": min_x, "maxX": max_x, "colour": RED})
        return self

    def spinner(self, x, z, length=4.0, amount=90, y=1.8):
        self.lv.add("obstacles", {"kind": "Spinner", "center": vec(x, y, z), "size": vec(length, 0.3, 0.3),
                                  "rotationAmount": amount, "colour": RED})
        return self

    def rotator(self, x, z, length=3.0, speed=30):
        self.lv.add("obstacles", {"kind": "AutoRotator", "center": vec(x, 0.5, z), "size": vec(length, 0.4, 0.4),
                                  "angularSpeed": speed, "colour": RED})
        return self

    def walker(self, x0, z0, x1, z1, speed=1.2, skin="Boy"):
        self.lv.add("pedestrians", {"start": vec(x0, 0, z0), "end": vec(x1, 0, z1), "speed": speed, "skin": skin})
        return self

    def lane(self, z, x0, x1, crossing, depth=8.0, speed=5.0, period=6.0, variance=1.5, cars=None):
        """A traffic lane; its cars wait while the player's car is on the crossing."""
        self.lv.add("traffic", {"start": vec(x0, 0, z), "end": vec(x1, 0, z), "cars": cars or LANE_CARS[:2],
                                "spawnPeriod": period, "spawnPeriodVariance": variance, "speed": speed,
                                "blink": True,
                                "triggers": [{"center": vec(crossing[0], 1, crossing[1]),
                                              "size": vec(9, 2, depth)}]})
        return self

    # --- stretches (each leaves the car at (self.x, self.z) heading +z) ---

    def go(self, dx, dz, speed=None):
        self.lv.go(self.x + dx, self.z + dz, speed)
        return self

    def to(self, x, z, speed=None):
        self.lv.go(x, z, speed)
        self.x, self.z = x, z
        return self

    def ahead(self, dz):
        return self.to(self.x, self.z + dz)

    def shift(self, dx, dz=12):
        """Drift sideways by dx over dz, ending heading +z."""
        x, z = self.x, self.z
        self.lv.go(x + dx / 2, z + dz / 2)
        return self.to(x + dx, z + dz)

    def street(self, lanes=1, speed=5.0, period=7.0, half_width=4.0, reach=28):
        """A road across the lot with kerbs, broken where the car crosses; wait for a gap."""
        x, zs = self.x, self.z + 12
        edge = half_width + 0.6
        for side in (-1, 1):
            self.kerb_x(zs + side * edge, x - reach, x + reach, [(x, 8)])
        self.lv.points += [(x - reach, zs), (x + reach, zs)]
        across = (x, zs)
        if lanes == 1:
            self.lane(zs, x - reach - 8, x + reach + 8, across, 2 * half_width, speed, period)
        else:
            self.lane(zs - half_width / 2, x - reach - 8, x + reach + 8, across, 2 * half_width, speed, period)
            self.lane(zs + half_width / 2, x + reach + 8, x - reach - 8, across, 2 * half_width, speed * 0.9,
                      period * 1.2, cars=LANE_CARS[1:])
        self.lv.go(x, zs - half_width - 4.5)
        self.lv.clear(x, zs, 7)
        return self.to(x, zs + half_width + 4)

    def crossing(self, speed=1.2, skin="Girl", reach=9, both=False):
        """People walk across the lot ahead; wait until the way is clear."""
        x, zp = self.x, self.z + 7
        self.walker(x - reach, zp, x + reach, zp, speed, skin)
        if both:
            self.walker(x + reach, zp + 1.2, x - reach, zp + 1.2, speed * 0.8, "Boy" if skin == "Girl" else "Girl")
        self.lv.go(x, zp - 4.6)
        self.lv.clear(x, zp + (0.6 if both else 0), 5.5)
        return self.to(x, zp + 6)

    def shuttle_cross(self, speed=5.0, reach=30, car="car_muscle", back=False):
        """A car keeps driving along the aisle ahead; wait until it is well away."""
        x, zs = self.x, self.z + 8
        a, b = (x + reach, x - reach) if back else (x - reach, x + reach)
        self.lv.add("shuttles", {"car": car, "start": vec(a, 0, zs), "end": vec(b, 0, zs), "speed": speed,
                                 "blink": True})
        self.lv.points += [(x - reach, zs), (x + reach, zs)]
        self.lv.go(x, zs - 5.6)
        self.lv.clear(x, zs, 15)
        return self.to(x, zs + 6)

    def axes(self, count=2, max_angle=30, gap=7):
        """A walled corridor with axes swinging in from alternate sides."""
        x, z = self.x, self.z
        length = gap * (count + 1)
        for side in (-1, 1):
            self.lv.wall(x + side * 5.6, z + length / 2, 0.4, length)
        for k in range(count):
            self.axe(x + (-3.6 if k % 2 == 0 else 3.6), z + gap * (k + 1), max_angle)
            self.coin(x, z + gap * (k + 1))
        return self.to(x, z + length + 2)

    def sliders(self, count=2, gap=12):
        """Blocks shoot out of the kerbs from alternate sides: weave past them."""
        x, z = self.x, self.z
        length = gap * count + 4
        cuts = {-1: [], 1: []}
        for k in range(count):
            side = 1 if k % 2 == 0 else -1
            zk = z + 4 + gap * k + gap / 2
            self.slider(x + side * 3.6, zk, -2.2 if side > 0 else -0.6, 0.6 if side > 0 else 2.2)
            cuts[side].append((zk, 2.6))
            self.lv.go(x - side * 1.3, zk - 3)
            self.lv.go(x - side * 1.3, zk + 3)
        for side in (-1, 1):
            self.kerb_z(x + side * 4.4, z, z + length, cuts[side])
        return self.to(x, z + length + 4)

    def windmills(self, count=2, gap=10):
        """Bars wheel over the kerbs on both sides: keep to the middle."""
        x, z = self.x, self.z
        length = gap * count + 4
        cuts = []
        for k in range(count):
            zk = z + 2 + gap * k + gap / 2
            for side in (-1, 1):
                self.spinner(x + side * 3.6, zk, 3.6, side * (120 + 30 * k))
            cuts.append((zk, 1.2))
        for side in (-1, 1):
            self.kerb_z(x + side * 4.4, z, z + length, cuts)
        return self.to(x, z + length + 2)

    def gate(self, width=5.5, lead=9):
        x, z = self.x, self.z
        zg = z + lead
        self.lv.add("barriers", {"kind": "Gate", "trigger": {"center": vec(x, 1, zg - 2), "size": vec(width + 2, 2, 14)},
                                 "arm": {"center": vec(x + width / 2, 1.0, zg), "size": vec(width, 0.2, 0.2)}})
        for side in (-1, 1):
            self.lv.wall(x + side * (width / 2 + 1.75), zg, 3.5, 0.4)
        return self.to(x, zg + 7)

    def posts(self, count=3, wall=3.0):
        x, z = self.x, self.z
        zp = z + 8
        self.lv.add("barriers", {"kind": "Posts", "trigger": {"center": vec(x, 1, zp), "size": vec(6, 2, 12)},
                                 "arm": {"center": vec(x, 0, zp), "size": vec(0.3, 0.7, 0.3)}, "posts": count})
        half = (count - 1) * 0.6 + 0.6
        for side in (-1, 1):
            self.lv.wall(x + side * (half + wall / 2), zp, wall, 0.4)
        return self.to(x, z + 15)

    def bay_ahead(self, off=0.0, w=3.0, l=6.0, n=5, through=True, back=False):
        """Park forward in a free bay of a row across the way, then drive out past it."""
        x, z = self.x, self.z
        gap = 13 + abs(off) * 1.5
        zr = z + gap + l / 2
        k = n // 2
        self.lv.row(x + off - k * w, zr, w, 0, n, {k}, 0, w, l)
        if off:
            # Drift over, then straighten on the bay's axis a car length before its mouth.
            self.lv.go(x + off / 2, z + (gap - 8) / 2)
            self.lv.go(x + off, z + gap - 8)
        if back:
            # Through the free bay to beyond the row, then reverse into it.
            self.lv.go(x + off, zr + l / 2 + 6)
            self.lv.points.append((x + off, zr + l / 2 + 8))
        else:
            self.lv.go(x + off, z + gap - 5)
        self.lv.park()
        if not through:
            self.x, self.z = x + off, zr
            return self
        return self.to(x + off, zr + l / 2 + 4)

    def bay_side(self, side=1, w=3.0, l=6.0, n=5, dist=13, reverse=False):
        """A row beside the way, its bays across it: park in the free one (nose
        first, or turning away and backing in), then leave and carry on up the lot."""
        x, z = self.x, self.z
        zb = z + 11
        X = x + side * dist
        k = n // 2
        heading = 90 * side if not reverse else -90 * side
        self.lv.row(X, zb - k * w, 0, w, n, {k}, heading, w, l)
        self.lv.go(x, zb - 6)
        if not reverse:
            # Turn towards the row, park, back out and turn up the lot.
            self.lv.go(x + side * 1.5, zb - 1.5)
            self.lv.go(x + side * 5, zb)
            self.lv.park()
            self.lv.back(x + side * 2, zb)
            self.lv.go(x + side * 5, zb + 1.2)
            self.lv.go(x + side * 7, zb + 5)
            return self.to(x + side * 7, zb + 8)
        # Turn away from the row, back in, drive out and turn up the lot.
        self.lv.go(x - side * 1.5, zb - 1.2)
        self.lv.go(x - side * 5, zb)
        self.lv.go(x - side * 7, zb)
        self.lv.points.append((x - side * 9, zb))
        self.lv.park()
        self.lv.go(x + side * 4, zb)
        self.lv.go(x + side * 0.5, zb + 1.2)
        self.lv.go(x - side * 1, zb + 5)
        return self.to(x - side * 1, zb + 8)

    def bay_behind(self, w=3.0, l=6.0, n=5, left=True):
        """The last stretch: back into a bay of a row ahead. Turn off along the
        row's front, swing round to face away from it on the bay's axis, reverse in."""
        x, z = self.x, self.z
        side = -1 if left else 1
        aisle = z + 12
        mouth = aisle + 5.5
        bx = x + side * 12
        k = n // 2
        self.lv.row(bx - k * w, mouth + l / 2, w, 0, n, {k}, 180, w, l)
        self.lv.go(x, aisle - 6)
        self.lv.go(x + side * 1.5, aisle - 1.2)
        self.lv.go(x + side * 5, aisle)
        self.lv.go(bx - side * 5, aisle)
        self.lv.go(bx - side * 1.5, aisle - 1.2)
        self.lv.go(bx, aisle - 5)
        self.lv.go(bx, aisle - 7)
        self.lv.points.append((bx, aisle - 10))
        self.lv.park()
        self.x, self.z = bx, mouth + l / 2
        return self

    def detour(self, side=1, reach=5.0, coins=3):
        """Coins off to one side: swing out for them and back."""
        x, z = self.x, self.z
        self.lv.go(x + side * reach / 2, z + 6)
        self.lv.go(x + side * reach, z + 12)
        for k in range(coins):
            self.coin(x + side * reach, z + 10 + 2 * k)
        self.lv.go(x + side * reach, z + 10 + 2 * coins)
        self.lv.go(x + side * reach / 2, z + 16 + 2 * coins)
        return self.to(x, z + 22 + 2 * coins)

    def canal(self, side, length, width=6.0, gap=5.0, kerb=True):
        """Water along the way ahead, kerbed off (unless the next stretch has kerbs of its own)."""
        x, z = self.x, self.z
        if kerb:
            self.kerb_z(x + side * (gap - 0.4), z, z + length)
        return self.water(x + side * (gap + width / 2), z + length / 2, width, length)

    def spot_at(self, x, z, heading, w=3.2, l=6.4):
        self.lv.spot(x, z, heading, w, l)
        return self

    # --- finishing ---

    def done(self, margin=12.0):
        # Reaching a spot (all but the last) is progress kept.
        for spot in self.lv.d["parkSpots"][:-1]:
            c = spot["center"]
            self.lv.add("checkpoints", {"center": vec(c[0], 1, c[2]), "size": vec(4, 2, 4)})
        built = self.lv.done(margin)
        # On a longer lot the car drags on the ground and the level plays badly.
        length = built.doc["ground"]["size"][1]
        assert length <= 148, "%s: the lot is %.0f m long" % (self.lv.d["name"], length)
        # The level ends with the last spot: nothing to drive after it.
        steps = built.route["steps"]
        last = max(i for i, s in enumerate(steps) if s["do"] == "park")
        del steps[last + 1:]
        if self.far_drop:
            open_far_edge(built)
        return built


def open_far_edge(built):
    """The lot ends past its far side in an open edge over a pit."""
    d = built.doc
    g = d["ground"]
    cx, cz = g["center"][0], g["center"][2]
    sx, sz = g["size"]
    z1 = cz + sz / 2
    d["walls"] = [w for w in d["walls"]
                  if not (w.get("name", "").startswith("Boundary") and abs(w["center"][2] - z1) < 0.01)]
    d.setdefault("failVolumes", []).append({"center": vec(cx, -1, z1 + 1.5), "size": vec(sx, 4, 3), "kind": "Drop"})


def levels():
    L = []

    # 41: across a street with traffic, nose into a bay, then back into one on the right.
    c = Course("Level041")
    c.street().bay_ahead(off=3).coin(3, 45).bay_side(side=1, reverse=True)
    L.append(c.done())

    # 42: blocks shoot out of the kerbs beside a canal; then turn right into a bay.
    c = Course("Level042")
    c.ahead(4).canal(-1, 32, kerb=False).sliders(2).bay_side(side=1)
    L.append(c.done())

    # 43: people crossing, a street, more people both ways, then a bay off to the right.
    c = Course("Level043")
    c.crossing().street(speed=6).crossing(speed=1.0, both=True).coin(2, 50).bay_ahead(off=4.5)
    L.append(c.done())

    # 44: through a gate, back into a tight bay on the left, then past swinging axes into a tight bay ahead.
    c = Course("Level044")
    c.gate().bay_side(side=-1, reverse=True, w=2.8, l=5.6).axes(2).bay_ahead(off=2, w=2.8, l=5.6)
    L.append(c.done())

    # 45 (a breather): wait for a walker, pick up the coins, turn left into a wide bay.
    c = Course("Level045")
    c.crossing(speed=1.4).detour(side=1).bay_side(side=-1, w=3.4, l=6.6)
    L.append(c.done())

    # 46: three spots in order: two bays ahead past a spinning bar and a spill, then one on the right.
    c = Course("Level046")
    c.bay_ahead(off=-3)
    c.rotator(c.x + 6, c.z + 6, 3.0, 40).hazard(c.x - 8, c.z + 4, 4, 4)
    c.ahead(4).bay_ahead(off=3).bay_side(side=1)
    L.append(c.done())

    # 47: two lanes of traffic, a tight bay ahead, another street, then back into a bay on the left.
    c = Course("Level047")
    c.street(lanes=2).bay_ahead(off=2, w=2.8, l=5.6).street(speed=6).bay_side(side=-1, reverse=True, w=3.6)
    L.append(c.done())

    # 48: the lot hangs over open edges: posts, blocks from the kerbs, a bay by the far edge.
    c = Course("Level048")
    c.lv.drop_behind(-6)
    c.posts().sliders(2).bay_ahead(off=-2, through=False)
    c.far_drop = True
    L.append(c.done(8))

    # 49: a causeway between two ponds, posts on it, then back into a bay on the right.
    c = Course("Level049")
    c.ahead(6).canal(-1, 30, 8, 4.4).canal(1, 30, 8, 4.4).posts(wall=1.6).ahead(15)
    c.bay_side(side=1, reverse=True)
    L.append(c.done())

    # 50 (a breather): a gate, then a wide bay ahead with coins on the way.
    c = Course("Level050")
    c.gate().coin(0, 22).coin(0, 26).bay_ahead(w=3.2, l=6.4)
    L.append(c.done())

    # 51: a car park: posts, a tight bay ahead, a gate, another tight bay, then back into one on the right.
    c = Course("Level051")
    c.posts().bay_ahead(off=2, w=2.8, l=5.6).gate().bay_ahead(off=-2, w=2.8, l=5.6)
    c.bay_side(side=1, reverse=True)
    L.append(c.done())

    # 52: people both ways, two lanes, more people, then a tight bay off to the left.
    c = Course("Level052")
    c.crossing(both=True).street(lanes=2, speed=6).crossing(speed=1.5).bay_ahead(off=-3, w=2.8, l=5.6)
    L.append(c.done())

    # 53: the obstacle run: three blocks, three axes, windmills and a spill, then back into a row.
    c = Course("Level053")
    c.sliders(3)
    c.rotator(c.x + 8, c.z - 6, 3.0, 50).hazard(c.x - 8, c.z - 10, 4, 6)
    c.axes(3, 32).windmills(2).bay_behind(left=True)
    L.append(c.done())

    # 54 (a breather): coins off to the left, then a wide bay on the left.
    c = Course("Level054")
    c.detour(side=-1).bay_side(side=-1, w=3.4, l=6.6)
    L.append(c.done())

    # 55: two streets, a reverse bay after each (the second tight), a car cruising the aisle between.
    c = Course("Level055")
    c.street(speed=6).bay_side(side=1, reverse=True).shuttle_cross().street(lanes=2)
    c.bay_side(side=-1, reverse=True, w=2.8, l=5.6)
    L.append(c.done())

    # 56: a causeway over water with posts and blocks, ending at the far open edge.
    c = Course("Level056")
    c.ahead(4).canal(-1, 60, 8, 5.2, kerb=False).canal(1, 60, 8, 5.2, kerb=False).posts().sliders(2).ahead(6)
    c.bay_ahead(off=2, w=2.8, l=5.6, through=False)
    c.far_drop = True
    L.append(c.done(8))

    # 57: through a gate, across two fast lanes, two tight bays ahead, then one on the left.
    c = Course("Level057")
    c.gate().street(lanes=2, speed=7, period=7)
    c.bay_ahead(off=2, w=2.8, l=5.6).bay_ahead(off=-3, w=2.8, l=5.6).bay_side(side=-1)
    L.append(c.done())

    # 58 (a breather): one walker, then two wide bays ahead.
    c = Course("Level058")
    c.crossing(speed=1.3).bay_ahead(off=2, w=3.2, l=6.4).bay_ahead(off=-2, w=3.2, l=6.4)
    L.append(c.done())

    # 59: walkers both ways, axes, a tight bay, two lanes, a cruising car, then back into a tight bay.
    c = Course("Level059")
    c.crossing(both=True).axes(2, 32).bay_ahead(off=-2, w=2.8, l=5.6).street(lanes=2, speed=6)
    c.shuttle_cross(back=True).bay_side(side=1, reverse=True, w=2.8, l=5.6)
    L.append(c.done())

    # 60, the finale: a gate, walkers, a tight bay, two lanes, axes, windmills by a canal, then through
    # a tight bay and back into it; the lot ends in an open edge behind.
    c = Course("Level060")
    c.lv.drop_behind(-6)
    c.gate(lead=7).crossing(both=True).bay_ahead(off=-2, w=2.8, l=5.6).coin(c.x, c.z + 2)
    c.street(lanes=2, speed=6, half_width=3.5).axes(2, 32, gap=5.5).canal(-1, 14, kerb=False).windmills(1, gap=8)
    c.bay_ahead(w=2.8, l=5.6, through=False, back=True)
    L.append(c.done(8))
    return L
