"""Normal levels 21-40: several spots, streets to cross, people and moving obstacles."""
import math

from levels.base import Level, vec

OBSTACLE = "#D04040"


# --- route drawing --------------------------------------------------------

def heading_dir(h):
    r = math.radians(h)
    return math.sin(r), math.cos(r)


class Pen:
    """Traces a route as the car would drive it: straights and arcs, forward or
    in reverse, dropping a go/back point every few metres along the way."""

    STEP = 3.0

    def __init__(self, lv, x, z, heading):
        self.lv, self.x, self.z, self.h = lv, float(x), float(z), float(heading)

    def _travel(self, back):
        return self.h + (180 if back else 0)

    def _emit(self, x, z, back, speed):
        (self.lv.back if back else self.lv.go)(x, z, speed)

    def straight(self, dist, back=False, speed=None):
        dx, dz = heading_dir(self._travel(back))
        n = max(1, int(math.ceil(dist / self.STEP)))
        for k in range(1, n + 1):
            self._emit(self.x + dx * dist * k / n, self.z + dz * dist * k / n, back, speed)
        self.x, self.z = self.x + dx * dist, self.z + dz * dist
        return self

    def turn(self, angle, radius, back=False, speed=None):
        """An arc of `angle` degrees (positive: the way of travel bends right)."""
        t = self._travel(back)
        side = 1 if angle > 0 else -1
        cx, cz = heading_dir(t + 90 * side)
        cx, cz = self.x + radius * cx, self.z + radius * cz
        n = max(2, int(math.ceil(abs(math.radians(angle)) * radius / self.STEP)))
        for k in range(1, n + 1):
            a = t + angle * k / n
            ox, oz = heading_dir(a - 90 * side)
            self._emit(cx + radius * ox, cz + radius * oz, back, speed)
        self.h += angle
        ox, oz = heading_dir(t + angle - 90 * side)
        self.x, self.z = cx + radius * ox, cz + radius * oz
        return self

    def shift(self, dx, radius=8.0, speed=None):
        """Moves sideways by dx (positive: to the right) in two opposite arcs,
        ending on the heading it started with."""
        a = math.degrees(math.acos(1 - abs(dx) / 2 / radius))
        side = 1 if dx > 0 else -1
        return self.turn(side * a, radius, speed=speed).turn(-side * a, radius, speed=speed)

    def upto(self, z, speed=None):
        """Straight ahead (heading 0) until z."""
        assert abs(self.h % 360) < 1e-6 and z > self.z, (self.h, self.z, z)
        return self.straight(z - self.z, speed=speed)

    def clear(self, x, z, radius):
        self.lv.clear(x, z, radius)
        return self

    def park(self, spot_index):
        """Parks into a spot of the level; the car ends standing at its centre."""
        self.lv.park()
        s = self.lv.d["parkSpots"][spot_index]
        hx, hz = heading_dir(s["heading"])
        # The car keeps the way it faced: along the spot's axis, either way.
        fx, fz = heading_dir(self.h)
        self.h = s["heading"] if fx * hx + fz * hz >= 0 else s["heading"] + 180
        self.x, self.z = s["center"][0], s["center"][2]
        return self


# --- level pieces -----------------------------------------------------------

def crossing(lv, x, z, x0, x1, speed, skin):
    """A pedestrian walking across at z, from x0 to x1 (past the road's edges)."""
    return lv.add("pedestrians", {"start": vec(x0, 0, z), "end": vec(x1, 0, z), "speed": speed, "skin": skin})


def lane(lv, z, x_from, x_to, cars, period, variance, speed, crossing_x, crossing_z, crossing_w=8, blink=True):
    """A straight traffic lane along x at z. Its cars wait while the player's
    car is on the crossing: a zone at crossing_x, crossing_w wide, over the
    whole street (crossing_z: its near and far edge), so once the car is on
    the road nothing comes at it."""
    z0, z1 = crossing_z
    return lv.add("traffic", {"start": vec(x_from, 0, z), "end": vec(x_to, 0, z), "cars": cars,
                              "spawnPeriod": period, "spawnPeriodVariance": variance, "speed": speed,
                              "blink": blink,
                              "triggers": [{"center": vec(crossing_x, 1, (z0 + z1) / 2),
                                            "size": vec(crossing_w, 2, z1 - z0)}]})


def street(lv, zc, width, gap0, gap1, crossing_x, lanes):
    """A street along x centred on z = zc, `width` metres of road between two
    kerbs cut for a driveway (gap0 to gap1), and its lanes: (cars, spawn
    period[, speed[, direction]]) each, the first nearest the start, driving
    to +x unless the direction is -1 (by default they alternate)."""
    kerb(lv, zc - width / 2 - 0.75, -30, 30, gap0, gap1)
    kerb(lv, zc + width / 2 + 0.75, -30, 30, gap0, gap1)
    edges = (zc - width / 2, zc + width / 2)
    n = len(lanes)
    for i, spec in enumerate(lanes):
        cars, period = spec[0], spec[1]
        speed = spec[2] if len(spec) > 2 else 5
        way = spec[3] if len(spec) > 3 else (1 if i % 2 == 0 else -1)
        z = zc - width / 2 + width * (i + 0.5) / n
        lane(lv, z, -27 * way, 27 * way, cars, period, 2, speed, crossing_x, edges)
    return lv


def kerb(lv, z, x0, x1, gap0, gap1, depth=1.5):
    """A pavement along x at z, cut for a driveway between gap0 and gap1."""
    if gap0 > x0:
        lv.pavement((x0 + gap0) / 2, z, gap0 - x0, depth)
    if x1 > gap1:
        lv.pavement((gap1 + x1) / 2, z, x1 - gap1, depth)
    return lv


def coins(lv, *xz):
    """Coins at x0, z0, x1, z1, ..."""
    for x, z in zip(xz[0::2], xz[1::2]):
        lv.add("coins", {"position": vec(x, 0.8, z)})
    return lv


def checkpoint(lv, x, z, heading=0):
    return lv.add("checkpoints", {"center": vec(x, 1, z), "size": vec(4, 2, 4), "heading": heading})


def axe(lv, x, z, length=3.0, angle=40, heading=0):
    """An axe hanging from a pivot above the road, swinging across it."""
    return lv.add("obstacles", {"kind": "Axe", "center": vec(x, length + 0.5, z), "size": vec(0.6, length, 0.6),
                                "heading": heading, "maxAngle": angle, "colour": OBSTACLE})


def slider(lv, x, z, travel, size=1.2, heading=0):
    """A block sliding to and fro by `travel` either side of (x, z)."""
    return lv.add("obstacles", {"kind": "Slider", "center": vec(x, size / 2, z), "size": vec(size, size, size),
                                "heading": heading, "minX": -travel, "maxX": travel, "colour": OBSTACLE})


def spinner(lv, x, z, length=4.0, speed=90, heading=0):
    """A windmill bar turning upright across the road, its hub above a car's roof."""
    return lv.add("obstacles", {"kind": "Spinner", "center": vec(x, length / 2 + 0.3, z),
                                "size": vec(length, 0.3, 0.3), "heading": heading, "rotationAmount": speed,
                                "colour": OBSTACLE})


def rotator(lv, x, z, length=3.0, speed=40):
    """A bar at bumper height sweeping a circle round its middle."""
    return lv.add("obstacles", {"kind": "AutoRotator", "center": vec(x, 0.5, z), "size": vec(length, 0.4, 0.4),
                                "angularSpeed": speed, "colour": OBSTACLE})


def gate(lv, x, z, width=4.4, trigger_len=14):
    """A gate arm across (x, z); it lifts while the car is near (the trigger
    reaches well past both sides so it stays up while the car is under it).
    The walls either side are the level's own (fence)."""
    return lv.add("barriers", {"kind": "Gate",
                               "trigger": {"center": vec(x, 1, z), "size": vec(width + 2, 2, trigger_len)},
                               "arm": {"center": vec(x + width / 2, 1.0, z), "size": vec(width, 0.2, 0.2)}})


def posts(lv, x, z, count=3, trigger_len=10):
    """Posts across the way that sink while the car is close."""
    return lv.add("barriers", {"kind": "Posts", "trigger": {"center": vec(x, 1, z),
                                                             "size": vec(count * 1.2 + 2, 2, trigger_len)},
                               "arm": {"center": vec(x, 0, z), "size": vec(0.3, 0.7, 0.3)}, "posts": count})


def water(lv, x, z, sx, sz):
    return lv.add("failVolumes", {"center": vec(x, 0.5, z), "size": vec(sx, 1, sz), "kind": "Water"})


def hazard(lv, x, z, sx, sz, fence=True):
    """A marked hazard (a trench of road works), ringed with cones."""
    lv.add("failVolumes", {"center": vec(x, 0.5, z), "size": vec(sx, 1, sz), "kind": "Hazard"})
    if fence:
        for cx in (x - sx / 2 - 0.4, x + sx / 2 + 0.4):
            for cz in (z - sz / 2 - 0.4, z + sz / 2 + 0.4):
                lv.cone(cx, cz)
    return lv


def open_far_edge(built, edge_z):
    """Ends the lot at z = edge_z ahead: the far boundary wall goes and the
    ground stops at an open edge over a pit (a Drop, off the ground)."""
    d = built.doc
    g = d["ground"]
    cx, cz = g["center"][0], g["center"][2]
    sx, sz = g["size"]
    z0 = cz - sz / 2
    assert edge_z <= cz + sz / 2 + 1e-6
    ncz, nsz = (z0 + edge_z) / 2, edge_z - z0
    g["center"] = vec(cx, 0, ncz)
    g["size"] = vec(sx, nsz)
    walls = []
    for w in d["walls"]:
        if w.get("name", "").startswith("Boundary"):
            wx, wz = w["center"][0], w["center"][2]
            if abs(wz - (cz + sz / 2)) < 0.01 and w["size"][0] > 1:
                continue  # the far wall: the edge is open
            if w["size"][2] > 1:  # a side wall: cut to the new length
                w["center"] = vec(wx, 0.6, ncz)
                w["size"] = vec(0.5, 1.2, nsz)
        walls.append(w)
    d["walls"] = walls
    d["failVolumes"] = d.get("failVolumes", []) + [
        {"center": vec(cx, -1, edge_z + 1.5), "size": vec(sx, 4, 3), "kind": "Drop"}]
    return built


def bounds(lv, x0, z0, x1, z1):
    """Makes the lot reach at least these corners (with done(0): exactly)."""
    lv.points += [(x0, z0), (x1, z1)]
    return lv


def fence(lv, z, x0, x1, gap0, gap1):
    """A wall across the lot at z from x0 to x1, open between gap0 and gap1."""
    if gap0 > x0:
        lv.wall((x0 + gap0) / 2, z, gap0 - x0, 0.4)
    if x1 > gap1:
        lv.wall((gap1 + x1) / 2, z, x1 - gap1, 0.4)
    return lv


# --- the levels -------------------------------------------------------------
# Each gets a route the autopilot drives (tools/autopilot), traced with a Pen.
# A walker goes one way and then starts again: the autopilot waits with the
# circle it checks laid on the side walkers come from, so it sets off just
# after one has passed. Traffic waits while the car is on the street (the
# lane triggers cover the crossing), so only the moment of setting off needs
# a gap.

def level21():
    # An aisle between two rows of narrow bays; someone crosses it; the free bay is on the right.
    lv = Level("Level021")
    lv.row(-11, 8, 0, 2.8, 10, {}, -90).row(11, 8, 0, 2.8, 10, {5}, 90, 2.8, 5.8)
    crossing(lv, 0, 13, -14, 14, 1.3, "Girl")
    coins(lv, -3, 10, -3, 17)
    p = Pen(lv, 0, 0, 0).shift(-3).clear(-10, 13, 7).upto(16).turn(90, 6).straight(2)
    p.park(0)
    return lv.done(10)


def level22():
    # Three spots in order up an open lot, blocks sliding beside the way.
    lv = Level("Level022").spot(0, 18, 0, 3.0, 6.0).spot(6, 44, 0, 3.0, 6.0).spot(-1, 70, 0, 3.0, 6.0)
    checkpoint(lv, 0, 18)
    checkpoint(lv, 6, 44)
    slider(lv, -2.5, 30, 1.5)
    slider(lv, 8.5, 54.6, 1.5)
    for z in (26, 34, 50, 58):
        lv.cone(-8, z).cone(14, z)
    coins(lv, 3, 30.2, 2.5, 54.6)
    p = Pen(lv, 0, 0, 0).straight(8).park(0)
    p.straight(5).shift(6, 10).straight(1.5).park(1)
    p.straight(3).shift(-7, 10).straight(2).park(2)
    return lv.done(10)


def level23():
    # A kerbed street that narrows between planters to a tight bay at its end.
    lv = Level("Level023")
    lv.pavement(-6, 20, 3, 44).pavement(6, 20, 3, 44)
    fence(lv, 28, -4.5, 4.5, -2.2, 2.6)  # planters: a gap 4.8 wide
    lv.spot(0.6, 40, 0, 2.7, 5.6).parked(-2.2, 40).parked(3.4, 40)
    lv.wall(0.6, 44.5, 10, 0.4)
    coins(lv, 0.6, 12, 0.6, 20)
    Pen(lv, 0, 0, 0).straight(2).shift(0.6, 10).upto(33).park(0)
    return lv.done(8)


def level24():
    # A two-way street to cross: wait for a gap, then a bay on the far side.
    lv = bounds(Level("Level024"), -30, -6, 30, 62)
    street(lv, 32, 8, -3, 3, 0, [(["car_basic", "car_muscle"], 7), (["car_super", "car_basic"], 8)])
    lv.row(-9.3, 50, 3.1, 0, 7, {3}, 0)
    coins(lv, 0, 8, 0, 16)
    Pen(lv, 0, 0, 0).straight(25).clear(0, 32, 5.5).upto(44).park(0)
    return lv.done(0)

def level25():
    # A breather: one roomy spot off to the right, coins along a gentle curve.
    lv = Level("Level025").spot(9, 32, 0, 3.4, 6.6)
    coins(lv, 0.8, 6.8, 3.3, 11, 7.1, 15.5, 8.5, 18.9)
    lv.pavement(-4, 20, 1.5, 30)
    Pen(lv, 0, 0, 0).straight(2).turn(47.2, 14).turn(-47.2, 14).straight(2).park(0)
    return lv.done(10)


def level26():
    # Through a gate into a car park, then reverse into a bay on the right.
    lv = bounds(Level("Level026"), -14, -6, 16, 44)
    gate(lv, 0, 10)
    fence(lv, 10, -14, 16, -2.2, 2.2)
    lv.row(10, 19, 0, 3.0, 7, {3}, 90)
    lv.wall(-8, 28, 0.4, 30)
    coins(lv, 0, 6, -3, 30)
    p = Pen(lv, 0, 0, 0).straight(16).shift(-3).upto(35)
    p.turn(-90, 7, back=True).straight(1, back=True).park(0)
    return lv.done(0)


def level27():
    # Two zebra crossings on a kerbed street, then a bay on the left of the car park.
    lv = Level("Level027")
    lv.pavement(-6.5, 15, 3, 30).pavement(6.5, 15, 3, 30)
    crossing(lv, 0, 10, -12, 12, 1.2, "Boy")
    crossing(lv, 0, 22, 12, -12, 1.4, "Girl")
    lv.row(-12, 36, 0, 3.0, 5, {2}, -90)
    coins(lv, 0, 16, 0, 28)
    p = Pen(lv, 0, 0, 0).straight(4).clear(-7, 10, 7).upto(16).clear(7, 22, 7)
    p.upto(36).turn(-90, 6).straight(1.5).park(0)
    return lv.done(10)


def level28():
    # A quay: bays nose to the water, one free; overshoot and the car is in the harbour.
    lv = bounds(Level("Level028"), -12, -6, 18, 48)
    water(lv, 13.5, 21, 9, 54)
    lv.pavement(8.6, 21, 0.6, 54)  # the quay's edge
    lv.row(5.5, 14, 0, 3.0, 9, {4}, 90)
    lv.wall(-12, 21, 0.4, 54)
    coins(lv, -5.2, 10, -5.5, 16)
    Pen(lv, 0, 0, 0).shift(-5.5).upto(20).turn(90, 6).straight(1.5).park(0)
    return lv.done(0)


def level29():
    # A walled run past swinging axes and a sliding block, each over one half of the way.
    lv = Level("Level029")
    lv.wall(-4.4, 36, 0.4, 72).wall(4.4, 36, 0.4, 72)
    axe(lv, -3, 14)
    slider(lv, 2.6, 34, 1.0)
    axe(lv, -3, 54)
    lv.spot(0, 74, 0, 3.0, 6.0)
    coins(lv, 1.8, 14, -1.8, 34, 1.8, 54)
    p = Pen(lv, 0, 0, 0).shift(1.8).upto(20).shift(-3.6).upto(40).shift(3.6).upto(60).shift(-1.8)
    p.straight(1.5).park(0)
    return lv.done(8)


def level30():
    # Two spots, each behind posts that sink as the car comes.
    lv = bounds(Level("Level030"), -12, -6, 12, 76)
    fence(lv, 14, -12, 12, -0.2, 4.2)
    posts(lv, 2, 14, 4)
    fence(lv, 50, -12, 12, -0.2, 4.2)
    posts(lv, 2, 50, 4)
    lv.spot(-3, 34, 0, 3.0, 6.0).spot(4, 68, 0, 3.0, 6.0)
    checkpoint(lv, -3, 34)
    coins(lv, 2, 10, 2, 52)
    p = Pen(lv, 0, 0, 0).shift(2).upto(16.5).shift(-5).straight(1.5).park(0)
    p.straight(2).shift(5).upto(54).shift(2).straight(1.5).park(1)
    return lv.done(0)


def level31():
    # A busy street, then someone crossing the car park, then a narrow bay on the right.
    lv = bounds(Level("Level031"), -30, -6, 30, 64)
    street(lv, 32, 6, -7.5, -1.5, -4.5, [(["car_basic", "car_super"], 6.5, 6), (["car_muscle"], 7.5, 6)])
    crossing(lv, -3, 43, -14, 7, 1.3, "Boy")
    lv.row(11, 42, 0, 2.8, 7, {3}, 90, 2.8, 5.8)
    lv.wall(-12, 51, 0.4, 24)
    coins(lv, -4.5, 20, -4.5, 45)
    p = Pen(lv, 0, 0, 0).straight(1).shift(-4.5).upto(26).clear(-4.5, 32, 5.5).upto(39).clear(-11.5, 43, 7)
    p.upto(44.4).turn(90, 6).straight(2).park(0)
    return lv.done(0)

def level32():
    # A rooftop: the free bay faces the open edge; brake in time or go over.
    lv = bounds(Level("Level032"), -14, -6, 14, 39)
    lv.row(-9, 33, 3.0, 0, 7, {3}, 0)
    lane(lv, 18, -12, 12, ["car_muscle", "car_basic"], 7, 2, 3, 0, (15, 21))  # a lane across the roof
    lv.pavement(-10, 8, 6, 1.5).pavement(10, 8, 6, 1.5)
    coins(lv, 0, 6, 0, 24)
    Pen(lv, 0, 0, 0).straight(11).clear(0, 18, 9).upto(27).park(0)
    return open_far_edge(lv.done(0), 39)


def level33():
    # Road works on the right: keep left past the trench, then reverse into a bay on the left.
    lv = bounds(Level("Level033"), -16, -6, 12, 54)
    hazard(lv, 2.5, 17, 4, 6)
    lv.row(-12, 28, 0, 3.0, 7, {3}, -90)
    lv.wall(-8, 12, 0.4, 24)
    coins(lv, -2, 12, 3, 40)
    p = Pen(lv, 0, 0, 0).shift(-2).upto(23).shift(5).upto(44)
    p.turn(90, 7.5, back=True).straight(1, back=True).park(0)
    return lv.done(0)


def level34():
    # A breather: two roomy spots, coins in a pocket to the right worth the detour.
    lv = Level("Level034").spot(0, 20, 0, 3.4, 6.6).spot(0, 56, 0, 3.4, 6.6)
    checkpoint(lv, 0, 20)
    coins(lv, 2.1, 29.8, 4.2, 35, 4.2, 37.5, 2.1, 43.4)
    lv.pavement(-5, 38, 1.5, 20).pavement(9, 36, 1.5, 14)
    p = Pen(lv, 0, 0, 0).straight(10).park(0)
    p.straight(4).turn(40, 9).turn(-40, 9).straight(2).turn(-40, 9).turn(40, 9).straight(1.5).park(1)
    return lv.done(10)


def level35():
    # A street with traffic, a gate into the car park, someone walking inside, a narrow bay.
    lv = bounds(Level("Level035"), -30, -6, 30, 62)
    street(lv, 28, 6, -0.5, 6, 2.8, [(["car_basic", "car_muscle"], 7, 5, -1), (["car_super"], 8, 5, 1)])
    fence(lv, 39, -30, 30, 0.6, 5.0)
    gate(lv, 2.8, 39)
    crossing(lv, 0, 45, -14, 14, 1.3, "Girl")
    lv.row(-8.4, 54, 2.8, 0, 7, {4}, 0, 2.8, 5.8)
    coins(lv, 2.8, 12, 2.8, 48)
    p = Pen(lv, 0, 0, 0).shift(2.8).upto(22).clear(2.8, 28, 5.5).upto(35.5).clear(-4.2, 45, 7).upto(47).park(0)
    return lv.done(0)

def level36():
    # A plaza of sweeping bars and a windmill; weave between them into a tight bay.
    lv = Level("Level036")
    rotator(lv, -4, 16, 4.0, 45)
    rotator(lv, 4, 30, 4.0, -45)
    spinner(lv, 7, 40, 4.0, 80)
    lv.row(-8.4, 48, 2.8, 0, 7, {3}, 0, 2.8, 5.8)
    coins(lv, 1, 12, -1, 30)
    Pen(lv, 0, 0, 0).shift(1).upto(20).shift(-2).upto(34).shift(1).straight(2).park(0)
    return lv.done(10)


def level37():
    # Three spots: one before a busy street, one past it, one round the corner past a walker.
    lv = bounds(Level("Level037"), -30, -6, 30, 72)
    lv.spot(0, 16, 0, 3.0, 6.0).cone(-2.4, 13).cone(2.4, 13).cone(-2.4, 19).cone(2.4, 19)
    street(lv, 28, 8, -3, 3, 0, [(["car_basic", "car_muscle"], 7), (["car_super"], 7.5)])
    lv.parked(-6, 44).parked(-3, 44).spot(0, 44, 0, 3.0, 6.0).parked(3, 44).parked(6, 44)
    crossing(lv, 0, 52, -14, 14, 1.2, "Boy")
    lv.row(12, 56, 0, 3.0, 5, {2}, 90)
    checkpoint(lv, 0, 16)
    checkpoint(lv, 0, 44)
    coins(lv, 0, 8, 0, 36, 3, 60)
    p = Pen(lv, 0, 0, 0).straight(8).park(0)
    p.straight(5).clear(0, 28, 5.5).upto(38).park(1)
    p.clear(-7, 52, 7).straight(12).turn(90, 6).straight(1.5).park(2)
    return lv.done(0)


def level38():
    # A pier over the water: keep clear of the edges and the slider, then reverse into a bay.
    lv = bounds(Level("Level038"), -16, -6, 16, 64)
    water(lv, -11, 33, 10, 54)
    water(lv, 11, 15, 10, 18)
    water(lv, 11, 51, 10, 18)
    lv.pavement(-5.7, 33, 0.6, 54).pavement(5.7, 15, 0.6, 18).pavement(5.7, 51, 0.6, 18)
    lv.row(10, 26, 0, 3.0, 5, {2}, 90, 3.0, 6.0)
    slider(lv, 3, 14, 1.2)
    coins(lv, -2, 12, -2, 30)
    p = Pen(lv, 0, 0, 0).shift(-2).upto(39)
    p.turn(-90, 7, back=True).straight(1, back=True).park(0)
    return lv.done(0)


def level39():
    # A walled run past a windmill, posts to sink, a sweeping bar, then a narrow reverse bay.
    lv = bounds(Level("Level039"), -16, -6, 12, 62)
    lv.wall(-5, 15, 0.4, 30).wall(5, 15, 0.4, 30)
    spinner(lv, -2.6, 12, 4.0, 90)
    fence(lv, 24, -5, 5, 0.4, 4.0)
    posts(lv, 2.2, 24, 3)
    rotator(lv, 8, 40, 3.0, 50)
    lv.row(-12, 36, 0, 2.8, 7, {3}, -90, 2.8, 5.8)
    coins(lv, 2.2, 8, 3, 40)
    p = Pen(lv, 0, 0, 0).shift(2.2).upto(30).shift(0.8).upto(51.4)
    p.turn(90, 7.5, back=True).straight(1, back=True).park(0)
    return lv.done(0)


def level40():
    # All at once: a spot, a busy street, a walker, a gate, a tight bay, a reverse bay.
    lv = bounds(Level("Level040"), -30, -6, 30, 90)
    lv.parked(-3.2, 14).spot(0, 14, 0, 3.0, 6.0).parked(3.2, 14)
    street(lv, 28, 12, -3, 3, 0, [(["car_basic", "car_muscle"], 6.5), (["car_super", "car_basic"], 7)])
    crossing(lv, 0, 42, -14, 14, 1.2, "Girl")
    fence(lv, 48, -30, 30, -2.2, 2.2)
    gate(lv, 0, 48)
    lv.parked(-5.6, 60).parked(-2.8, 60).spot(0, 60, 0, 2.8, 5.8).parked(2.8, 60).parked(5.6, 60)
    lv.row(11, 66, 0, 3.0, 7, {3}, 90)
    lv.wall(-9, 74, 0.4, 20)
    checkpoint(lv, 0, 14)
    checkpoint(lv, 0, 60)
    coins(lv, 0, 6, 0, 52, -3, 76)
    p = Pen(lv, 0, 0, 0).straight(6).park(0)
    p.straight(5).clear(0, 28, 6).upto(37).clear(-7, 42, 7).upto(50).park(1)
    p.straight(4).shift(-3).upto(82)
    p.turn(-90, 7, back=True).straight(1, back=True).park(2)
    return lv.done(0)


def levels():
    return [level21(), level22(), level23(), level24(), level25(), level26(), level27(), level28(),
            level29(), level30(), level31(), level32(), level33(), level34(), level35(), level36(),
            level37(), level38(), level39(), level40()]
