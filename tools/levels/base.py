"""The level builder the level lists share, and the autopilot's route steps."""
import math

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
        self.steps = []

    # The route the autopilot (tools/autopilot) drives to make the level's
    # replay: steps taken in order; the lever is moved whenever a step needs
    # the other gear. Speeds are m/s, frames are 1/60 s.
    def go(self, x, z, speed=None):
        """Drive forward through (x, z)."""
        return self._step("go", to=vec(x, z), speed=speed)

    def back(self, x, z, speed=None):
        """Reverse through (x, z)."""
        return self._step("back", to=vec(x, z), speed=speed)

    def park(self, speed=None):
        """Drive into the next spot along its axis (forward when it lies ahead
        of the car, else in reverse) and stand until it counts."""
        return self._step("park", speed=speed)

    def hold(self, frames):
        """Stand still for a number of frames."""
        return self._step("hold", frames=int(frames))

    def clear(self, x, z, radius):
        """Stand still until nothing that moves (traffic, people, obstacles)
        is within `radius` of (x, z)."""
        return self._step("clear", at=vec(x, z), radius=r3(radius))

    def _step(self, kind, **kw):
        step = {"do": kind}
        step.update({k: v for k, v in kw.items() if v is not None})
        self.steps.append(step)
        return self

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
        # Without a route of its own a level is driven spot by spot.
        route = self.steps or [{"do": "park"} for _ in self.d["parkSpots"]]
        return Built(self.d, {"level": self.d["name"], "steps": route})


class Built:
    """A finished level: its file and the autopilot's route."""

    def __init__(self, doc, route):
        self.doc = doc
        self.route = route


def straight(name, dist=20.0, w=3.2, l=6.4):
    return Level(name).spot(0, dist, 0, w, l)


