"""Normal levels 41-60: the hard ones, combining everything, with a few breathers.

The late levels are courses: a chain of stretches, each placing its own
scenery and adding its own route steps. A stretch starts with the car
standing on the way, facing along it, and leaves it so again further on, so
any stretch can follow any other; a course can also turn round and come back.

What keeps a replay passing for a player a few frames early or late: the car
arrives a little further on or short, so a bay across the way (a side bay)
comes early or is wide, a tight bay lies along the way, and the last spot is
reached soon after the last sharp turn.
"""
import math

from levels.base import Level, vec

LANE_CARS = ["car_basic", "car_muscle", "car_super"]
RED = "#D04040"


class Course:
    """Stretches are laid out in the car's own frame: (dx, dz) is dx to its
    right and dz ahead of where it stands, and `d` is +1 while it drives up
    the lot (+z) and -1 once it has turned back down."""

    def __init__(self, name):
        self.lv = Level(name)
        # Let the car settle on its wheels before driving off.
        self.lv.hold(90)
        self.x, self.z, self.d = 0.0, 0.0, 1
        self.far_drop = False

    def at(self, dx, dz):
        """The point dx to the right of the car and dz ahead of it."""
        return self.x + self.d * dx, self.z + self.d * dz

    def turned(self, heading):
        """A heading in the car's frame, in the lot's."""
        if self.d > 0:
            return heading
        h = heading + 180
        return h - 360 if h > 180 else h

    def go(self, dx, dz, speed=None):
        self.lv.go(*self.at(dx, dz), speed=speed)
        return self

    def back(self, dx, dz):
        self.lv.back(*self.at(dx, dz))
        return self

    def mark(self, dx, dz):
        """Keep the lot big enough to reach (dx, dz)."""
        self.lv.points.append(self.at(dx, dz))
        return self

    def to(self, dx, dz, speed=None):
        self.go(dx, dz, speed)
        self.x, self.z = self.at(dx, dz)
        return self

    def ahead(self, dz):
        return self.to(0, dz)

    # --- scenery, placed in the car's frame ---

    def kerb_across(self, dz, dx0, dx1, gaps=(), depth=1.2):
        """A kerb across the way from dx0 to dx1, broken by (centre, width) gaps."""
        cuts = sorted((g - w / 2, g + w / 2) for g, w in gaps)
        a = dx0
        for lo, hi in cuts + [(dx1, dx1)]:
            if lo - a > 0.5:
                self.lv.pavement(*self.at((a + lo) / 2, dz), lo - a, depth)
            a = max(a, hi)
        return self

    def kerb_along(self, dx, dz0, dz1, gaps=(), width=0.8):
        """A kerb along the way from dz0 to dz1, broken by (centre, length) gaps."""
        cuts = sorted((g - w / 2, g + w / 2) for g, w in gaps)
        a = dz0
        for lo, hi in cuts + [(dz1, dz1)]:
            if lo - a > 0.5:
                self.lv.pavement(*self.at(dx, (a + lo) / 2), width, lo - a)
            a = max(a, hi)
        return self

    def wall(self, dx, dz, sx, sz):
        self.lv.wall(*self.at(dx, dz), sx, sz)
        return self

    def volume(self, kind, dx, dz, sx, sz):
        x, z = self.at(dx, dz)
        self.lv.add("failVolumes", {"center": vec(x, 0.5, z), "size": vec(sx, 1.5, sz), "kind": kind})
        self.lv.points += [(x - sx / 2, z - sz / 2), (x + sx / 2, z + sz / 2)]
        return self

    def water(self, dx, dz, sx, sz):
        return self.volume("Water", dx, dz, sx, sz)

    def hazard(self, dx, dz, sx, sz):
        return self.volume("Hazard", dx, dz, sx, sz)

    def coin(self, dx, dz):
        x, z = self.at(dx, dz)
        self.lv.add("coins", {"position": vec(x, 0.8, z)})
        return self

    def obstacle(self, kind, dx, dz, y, size, **kw):
        x, z = self.at(dx, dz)
        o = {"kind": kind, "center": vec(x, y, z), "size": vec(*size)}
        if self.d < 0:
            o["heading"] = 180
        o.update(kw)
        o["colour"] = RED
        self.lv.add("obstacles", o)
        return self

    def axe(self, dx, dz, max_angle=35, length=3.0, pivot_y=3.6):
        return self.obstacle("Axe", dx, dz, pivot_y, (0.5, length, 0.5), maxAngle=max_angle)

    def slider(self, dx, dz, min_x, max_x):
        return self.obstacle("Slider", dx, dz, 0.5, (1.2, 0.9, 1.2), minX=min_x, maxX=max_x)

    def spinner(self, dx, dz, length=4.0, amount=90, y=1.8):
        return self.obstacle("Spinner", dx, dz, y, (length, 0.3, 0.3), rotationAmount=amount)

    def rotator(self, dx, dz, length=3.0, speed=30):
        return self.obstacle("AutoRotator", dx, dz, 0.5, (length, 0.4, 0.4), angularSpeed=speed)

    def walker(self, a, b, speed=1.2, skin="Boy"):
        (x0, z0), (x1, z1) = self.at(*a), self.at(*b)
        self.lv.add("pedestrians", {"start": vec(x0, 0, z0), "end": vec(x1, 0, z1), "speed": speed, "skin": skin})
        return self

    def lane(self, dz, dx0, dx1, crossings, depth=8.0, speed=5.0, period=6.0, variance=1.5, cars=None):
        """A traffic lane across the way; its cars wait while the player's car is on a crossing."""
        (x0, z0), (x1, z1) = self.at(dx0, dz), self.at(dx1, dz)
        triggers = []
        for c in crossings:
            cx, cz = self.at(*c)
            triggers.append({"center": vec(cx, 1, cz), "size": vec(9, 2, depth)})
        self.lv.add("traffic", {"start": vec(x0, 0, z0), "end": vec(x1, 0, z1), "cars": cars or LANE_CARS[:2],
                                "spawnPeriod": period, "spawnPeriodVariance": variance, "speed": speed,
                                "blink": True, "triggers": triggers})
        return self

    def clear(self, dx, dz, radius):
        self.lv.clear(*self.at(dx, dz), radius)
        return self

    def row(self, dx0, dz0, ddx, ddz, count, skip, heading, w, l):
        x0, z0 = self.at(dx0, dz0)
        self.lv.row(x0, z0, self.d * ddx, self.d * ddz, count, skip, self.turned(heading), w, l)
        return self

    # --- stretches ---

    def street(self, lanes=1, speed=5.0, period=7.0, half_width=4.0, reach=28):
        """A road across the lot with kerbs, broken where the car crosses; wait for a gap."""
        zs = 12
        edge = half_width + 0.6
        for side in (-1, 1):
            self.kerb_across(zs + side * edge, -reach, reach, [(0, 8)])
        self.mark(-reach, zs).mark(reach, zs)
        across = [(0, zs)]
        if lanes == 1:
            self.lane(zs, -reach - 8, reach + 8, across, 2 * half_width, speed, period)
        else:
            self.lane(zs - half_width / 2, -reach - 8, reach + 8, across, 2 * half_width, speed, period)
            self.lane(zs + half_width / 2, reach + 8, -reach - 8, across, 2 * half_width, speed * 0.9,
                      period * 1.2, cars=LANE_CARS[1:])
        self.street_z, self.street_half = self.at(0, zs)[1], half_width
        return self.recross()

    def recross(self):
        """Wait at the street ahead (the last one laid) for a gap, then cross it."""
        dz = (self.street_z - self.z) * self.d
        self.go(0, dz - self.street_half - 4.5)
        self.clear(0, dz, 7)
        return self.to(0, dz + self.street_half + 4)

    def crossing(self, speed=1.2, skin="Girl", reach=9, both=False):
        """People walk across the lot ahead; wait until the way is clear."""
        zp = 7
        self.walker((-reach, zp), (reach, zp), speed, skin)
        if both:
            self.walker((reach, zp + 1.2), (-reach, zp + 1.2), speed * 0.8, "Boy" if skin == "Girl" else "Girl")
        self.go(0, zp - 4.6)
        self.clear(0, zp + (0.6 if both else 0), 5.5)
        return self.to(0, zp + 6)

    def shuttle_cross(self, speed=5.0, reach=30, car="car_muscle", back=False):
        """A car keeps driving along the aisle ahead; wait until it is well away."""
        zs = 8
        (ax, az), (bx, bz) = self.at(-reach, zs), self.at(reach, zs)
        if back:
            (ax, az), (bx, bz) = (bx, bz), (ax, az)
        self.lv.add("shuttles", {"car": car, "start": vec(ax, 0, az), "end": vec(bx, 0, bz), "speed": speed,
                                 "blink": True})
        self.mark(-reach, zs).mark(reach, zs)
        self.go(0, zs - 5.6)
        self.clear(0, zs, 15)
        return self.to(0, zs + 6)

    def axes(self, count=2, max_angle=30, gap=7):
        """A walled corridor with axes swinging in from alternate sides."""
        length = gap * (count + 1)
        for side in (-1, 1):
            self.wall(side * 5.6, length / 2, 0.4, length)
        for k in range(count):
            self.axe(-3.6 if k % 2 == 0 else 3.6, gap * (k + 1), max_angle)
            self.coin(0, gap * (k + 1))
        return self.to(0, length + 2)

    def sliders(self, count=2, gap=12):
        """Blocks shoot out of the kerbs from alternate sides: weave past them."""
        length = gap * count + 4
        cuts = {-1: [], 1: []}
        for k in range(count):
            side = 1 if k % 2 == 0 else -1
            zk = 4 + gap * k + gap / 2
            self.slider(side * 3.6, zk, -2.2 if side > 0 else -0.6, 0.6 if side > 0 else 2.2)
            cuts[side].append((zk, 2.6))
            self.go(-side * 1.3, zk - 3)
            self.go(-side * 1.3, zk + 3)
        for side in (-1, 1):
            self.kerb_along(side * 4.4, 0, length, cuts[side])
        return self.to(0, length + 4)

    def windmills(self, count=2, gap=10):
        """Bars wheel over the kerbs on both sides: keep to the middle."""
        length = gap * count + 4
        cuts = []
        for k in range(count):
            zk = 2 + gap * k + gap / 2
            for side in (-1, 1):
                self.spinner(side * 3.6, zk, 3.6, side * (120 + 30 * k))
            cuts.append((zk, 1.2))
        for side in (-1, 1):
            self.kerb_along(side * 4.4, 0, length, cuts)
        return self.to(0, length + 2)

    def gate(self, width=5.5, lead=9):
        zg = lead
        (tx, tz), (hx, hz) = self.at(0, zg - 2), self.at(width / 2, zg)
        # The arm reaches from its hinge across the way, along the gate's -x.
        arm = {"center": vec(hx, 1.0, hz), "size": vec(width, 0.2, 0.2)}
        if self.d < 0:
            arm["heading"] = 180
        self.lv.add("barriers", {"kind": "Gate", "trigger": {"center": vec(tx, 1, tz), "size": vec(width + 2, 2, 14)},
                                 "arm": arm})
        for side in (-1, 1):
            self.wall(side * (width / 2 + 1.75), zg, 3.5, 0.4)
        return self.to(0, zg + 7)

    def posts(self, count=3, wall=3.0):
        zp = 8
        px, pz = self.at(0, zp)
        self.lv.add("barriers", {"kind": "Posts", "trigger": {"center": vec(px, 1, pz), "size": vec(6, 2, 12)},
                                 "arm": {"center": vec(px, 0, pz), "size": vec(0.3, 0.7, 0.3)}, "posts": count})
        half = (count - 1) * 0.6 + 0.6
        for side in (-1, 1):
            self.wall(side * (half + wall / 2), zp, wall, 0.4)
        return self.to(0, 15)

    def bay_ahead(self, off=0.0, w=3.0, l=6.0, n=5, through=True, back=False):
        """Park forward in a free bay of a row across the way, then drive out past it
        (or go through the bay to beyond the row and back into it)."""
        gap = 13 + abs(off) * 1.5
        zr = gap + l / 2
        k = n // 2
        self.row(off - k * w, zr, w, 0, n, {k}, 0, w, l)
        if off:
            # Drift over, then straighten on the bay's axis a car length before its mouth.
            self.go(off / 2, (gap - 8) / 2)
            self.go(off, gap - 8)
        if back:
            self.go(off, zr + l / 2 + 6)
            self.mark(off, zr + l / 2 + 8)
        else:
            self.go(off, gap - 5)
        self.lv.park()
        if not through:
            self.x, self.z = self.at(off, zr)
            return self
        return self.to(off, zr + l / 2 + 4)

    def bay_side(self, side=1, w=3.0, l=6.0, n=5, dist=13, reverse=False):
        """A row beside the way, its bays across it: park in the free one (nose
        first, or turning away and backing in), then leave and carry on."""
        zb = 11
        k = n // 2
        heading = 90 * side if not reverse else -90 * side
        self.row(side * dist, zb - k * w, 0, w, n, {k}, heading, w, l)
        self.go(0, zb - 6)
        if not reverse:
            # Turn towards the row, park, back out and turn on up the way.
            self.go(side * 1.5, zb - 1.5)
            self.go(side * 5, zb)
            self.lv.park()
            self.back(side * 2, zb)
            self.go(side * 5, zb + 1.2)
            self.go(side * 7, zb + 5)
            return self.to(side * 7, zb + 8)
        # Turn away from the row, back in, drive out and turn on up the way.
        self.go(-side * 1.5, zb - 1.2)
        self.go(-side * 5, zb)
        self.go(-side * 7, zb)
        self.mark(-side * 9, zb)
        self.lv.park()
        self.go(side * 4, zb)
        self.go(side * 0.5, zb + 1.2)
        self.go(-side * 1, zb + 5)
        return self.to(-side * 1, zb + 8)

    def bay_behind(self, w=3.0, l=6.0, n=5, left=True):
        """The last stretch: back into a bay of a row ahead. Turn off along the
        row's front, swing round to face away from it on the bay's axis, reverse in."""
        side = -1 if left else 1
        aisle = 12
        mouth = aisle + 5.5
        bx = side * 12
        k = n // 2
        self.row(bx - k * w, mouth + l / 2, w, 0, n, {k}, 180, w, l)
        self.go(0, aisle - 6)
        self.go(side * 1.5, aisle - 1.2)
        self.go(side * 5, aisle)
        self.go(bx - side * 5, aisle)
        self.go(bx - side * 1.5, aisle - 1.2)
        self.go(bx, aisle - 5)
        self.go(bx, aisle - 7)
        self.mark(bx, aisle - 10)
        self.lv.park()
        self.x, self.z = self.at(bx, mouth + l / 2)
        return self

    def uturn(self, side=-1, radius=9.0, coins=0):
        """Swing round in a wide half circle and come back the other way."""
        for k in range(1, 7):
            a = math.pi * k / 6
            self.go(side * radius * (1 - math.cos(a)), radius * math.sin(a))
            if k <= coins:
                self.coin(side * radius * (1 - math.cos(a)), radius * math.sin(a))
        self.mark(side * radius, radius + 4)
        self.x, self.z = self.at(2 * side * radius, 0)
        self.d = -self.d
        return self.to(0, 3)

    def detour(self, side=1, reach=5.0, coins=3):
        """Coins off to one side: swing out for them and back."""
        self.go(side * reach / 2, 6)
        self.go(side * reach, 12)
        for k in range(coins):
            self.coin(side * reach, 10 + 2 * k)
        self.go(side * reach, 10 + 2 * coins)
        self.go(side * reach / 2, 16 + 2 * coins)
        return self.to(0, 22 + 2 * coins)

    def canal(self, side, length, width=6.0, gap=5.0, kerb=True):
        """Water along the way ahead, kerbed off (unless the next stretch has kerbs of its own)."""
        if kerb:
            self.kerb_along(side * (gap - 0.4), 0, length)
        return self.water(side * (gap + width / 2), length / 2, width, length)

    # --- finishing ---

    def done(self, margin=12.0):
        # Reaching a spot (all but the last) is progress kept.
        for spot in self.lv.d["parkSpots"][:-1]:
            c = spot["center"]
            self.lv.add("checkpoints", {"center": vec(c[0], 1, c[2]), "size": vec(4, 2, 4)})
        built = self.lv.done(margin)
        # Further than about 75 m from the middle of the ground the car drags
        # on it (its wheels sink in): keep every lot within that.
        g = built.doc["ground"]
        assert max(g["size"]) <= 148, "%s: the lot is %.0f m across" % (self.lv.d["name"], max(g["size"]))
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
    c.street().bay_ahead(off=3).coin(0, -2.5).bay_side(side=1, reverse=True)
    L.append(c.done())

    # 42: blocks shoot out of the kerbs beside a canal; then turn right into a bay.
    c = Course("Level042")
    c.ahead(4).canal(-1, 32, kerb=False).sliders(2).bay_side(side=1, w=3.4)
    L.append(c.done())

    # 43: people crossing, a street, more people both ways, a bay off to the right, then through
    # another and back into it.
    c = Course("Level043")
    c.crossing().street(speed=6).crossing(speed=1.0, both=True).coin(2, 4).bay_ahead(off=4.5)
    c.bay_ahead(off=-2, through=False, back=True)
    L.append(c.done())

    # 44: through a gate into a tight bay, past swinging axes, then through a bay and back into it.
    c = Course("Level044")
    c.gate().bay_ahead(off=2, w=2.8, l=5.6).axes(2).bay_ahead(off=-2, through=False, back=True)
    L.append(c.done())

    # 45 (a breather): wait for a walker, pick up the coins, turn left into a wide bay.
    c = Course("Level045")
    c.crossing(speed=1.4).detour(side=1).bay_side(side=-1, w=3.4, l=6.6)
    L.append(c.done())

    # 46: three spots in order: two bays ahead past a spinning bar and a spill, then one on the right.
    c = Course("Level046")
    c.bay_ahead(off=-3)
    c.rotator(6, 6, 3.0, 40).hazard(-8, 4, 4, 4)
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

    # 49: a causeway between two ponds with posts on it, then through a bay and back into it.
    c = Course("Level049")
    c.ahead(6).canal(-1, 30, 8, 4.4).canal(1, 30, 8, 4.4).posts(wall=1.6).ahead(15)
    c.bay_ahead(off=2, through=False, back=True)
    L.append(c.done())

    # 50 (a breather): a gate, then a wide bay ahead with coins on the way.
    c = Course("Level050")
    c.gate().coin(0, 6).coin(0, 10).bay_ahead(w=3.2, l=6.4)
    L.append(c.done())

    # 51: a car park: posts, a tight bay ahead, a gate, another tight bay, then back into one on the right.
    c = Course("Level051")
    c.posts().bay_ahead(off=2, w=2.8, l=5.6).gate().bay_ahead(off=-2, w=2.8, l=5.6)
    c.bay_side(side=1, reverse=True)
    L.append(c.done())

    # 52: people both ways, two lanes, more people, a tight bay off to the left, then through a tight
    # bay and back into it.
    c = Course("Level052")
    c.crossing(both=True).street(lanes=2, speed=6).crossing(speed=1.5).bay_ahead(off=-3, w=2.8, l=5.6)
    c.bay_ahead(off=2, w=2.8, l=5.6, through=False, back=True)
    L.append(c.done())

    # 53: the obstacle run: three blocks, three axes, windmills and a spill, then back into a row.
    c = Course("Level053")
    c.sliders(3)
    c.rotator(8, -6, 3.0, 50).hazard(-8, -10, 4, 6)
    c.axes(3, 32).windmills(2).bay_behind(left=True)
    L.append(c.done())

    # 54 (a breather): coins off to the left, then a wide bay on the left.
    c = Course("Level054")
    c.detour(side=-1).bay_side(side=-1, w=3.4, l=6.6)
    L.append(c.done())

    # 55: two lanes, a tight bay off to the left, a car cruising the aisle, then back into a bay on the right.
    c = Course("Level055")
    c.street(lanes=2, speed=6).bay_ahead(off=-2, w=2.8, l=5.6).shuttle_cross().bay_side(side=1, reverse=True, w=3.4)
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

    # 60, the finale: out through a gate, across two lanes, past walkers to a tight bay, through the
    # axes to another bay, round a pond and back down through a bay and back into it.
    # The lot ends in an open edge behind the start.
    c = Course("Level060")
    c.lv.drop_behind(-6)
    c.gate(lead=7).street(lanes=2, speed=6, half_width=3.5).crossing(both=True).bay_ahead(off=-2, w=2.8, l=5.6)
    c.axes(2, 32, gap=5).bay_ahead(off=3)
    c.water(-12, 1, 8, 8).uturn(side=-1, radius=12, coins=3).bay_ahead(through=False, back=True)
    L.append(c.done(8))
    return L
