"""The VIP (limousine) and truck levels."""
from levels.base import Level, vec

LIMO = "Limo"
HEDGE = "#4F7A3A"
CARPET = "#A3202C"
BRICK = "#8C5A44"


def hedge(lv, x, z, sx, sz):
    return lv.box("walls", x, z, sx, sz, 1.0, 0.0, HEDGE)


def building(lv, x, z, sx, sz):
    return lv.box("walls", x, z, sx, sz, 3.0, 0.0, BRICK)


def fountain(lv, x, z, side):
    """A square basin: a rim the car bumps into and water inside it."""
    rim, half = 0.5, side / 2
    for (dx, dz, sx, sz) in ((0, half, side, rim), (0, -half, side, rim), (half, 0, rim, side),
                             (-half, 0, rim, side)):
        lv.box("walls", x + dx, z + dz, sx, sz, 0.6, 0.0, "#D8D4CC")
    lv.add("failVolumes", {"center": vec(x, 0.3, z), "size": vec(side - rim, 0.6, side - rim), "kind": "Water"})
    return lv.box("props", x, z, 0.8, 0.8, 1.8, 0.0, "#D8D4CC")


def hotel_forecourt():
    # Up the right of the fountain (a hedge shuts the left), round in a wide
    # arc and along the hotel's front to pull up at the door under the canopy,
    # short of the waiting taxi.
    lv = Level("Level004", start=(7, -2)).spot(-9, 38, -90, 3.4, 8.4)
    fountain(lv, 0, 18, 6)
    hedge(lv, -8.5, 18, 11, 0.6)
    hedge(lv, 12.5, 18, 0.6, 28)
    building(lv, -2, 46, 40, 2)
    lv.pavement(-2, 43, 40, 2)
    for x in (-14, -4):
        lv.box("props", x, 43, 0.5, 0.5, 2.6, 0.0, "#E6C36A")
    lv.parked(-21, 38, -90, "car_basic")
    lv.go(7, 30).go(5.9, 34).go(3, 36.9).go(-1, 38).go(-4, 38).park()
    return lv.done(8)


def gala_entrance():
    # Up an avenue of parked limousines, past the guests crossing to the red
    # carpet once they are clear, then right into the free bay between two
    # limousines.
    lv = Level("Level005").spot(17, 32.2, 90, 3.4, 8.4)
    for (x, z) in ((-5.5, 6), (-5.5, 14), (5.5, 8)):
        lv.parked(x, z, 0, LIMO)
    for z in (28.4, 36.0):
        lv.parked(17, z, 90, LIMO)
    lv.box("pavements", -4, 41.6, 10, 2.8, 0.15, 0.0, CARPET)  # the red carpet up to the doors
    lv.add("pedestrians", {"start": vec(-7, 0, 20.6), "end": vec(7, 0, 20.6), "speed": 0.9, "skin": "Girl"})
    lv.add("pedestrians", {"start": vec(-8.2, 0, 21.4), "end": vec(5.8, 0, 21.4), "speed": 0.9, "skin": "Boy"})
    building(lv, -4, 44, 30, 2)
    building(lv, 24, 32, 2, 26)
    lv.go(0, 10).clear(-4, 21, 6.5).go(0, 22).go(3, 30).go(9, 32.2).park()
    return lv.done(8)


def loading_dock():
    # Over to the dock's lane, straighten the rig, then back it into the dock
    # between its dividers; a trailer stands in the next dock.
    lv = Level("Level004").spot(9, -5, 0, 3.8, 12.5).set(truckCam="Reverse")
    building(lv, 6, -14, 40, 2)
    for x in (5.8, 12.2):
        lv.wall(x, -8, 0.5, 10)
    lv.box("props", 15.4, -7, 2.5, 10, 3.0, 0.0, "#D9D9D9")
    for z in (24, 32):
        lv.box("props", -7, z, 2.5, 6, 2.6, 0.0, "#3C7DB0")  # containers along the yard
    lv.go(0, 5).go(4.5, 12).go(9, 19).go(9, 28).back(9, 12).park()
    return lv.done(16)


def yard_turn():
    # North past the warehouse, left round its corner, wait for the yard
    # tractor crossing the lane, then ahead into the dock at the west end.
    lv = Level("Level005").spot(-24, 46, -90, 3.8, 12.5)
    building(lv, -14, 17.5, 18, 19)
    lv.wall(9, 20, 0.5, 56)
    lv.box("walls", -18, 62, 54, 0.5, 1.2, 0.0, "#C9C2B3")
    for z in (42.8, 49.2):
        lv.wall(-30, z, 8, 0.5)
    lv.wall(-34.5, 46, 0.5, 14)
    lv.add("shuttles", {"car": "car_scout", "start": vec(-16, 0, 30), "end": vec(-16, 0, 58), "speed": 1.5})
    lv.go(2, 10).go(2, 38).go(-2, 45).go(-6, 46).clear(-16, 40, 10.5).go(-14, 46).park()
    return lv.done(12)


def vip_levels():
    return [
        Level("Level001").spot(0, 24, 0, 3.4, 8.4).done(),
        Level("Level002").spot(14, 26, 90, 3.4, 8.4).done(),
        Level("Level003").spot(0, -16, 0, 3.4, 8.4).wall(0, 10, 10, 0.4).done(),
        hotel_forecourt(),
        gala_entrance(),
    ]


def truck_levels():
    # The truck's footprint lies mostly behind it (the trailer): a spot centred
    # 2.5 m behind where the truck stops.
    return [
        Level("Level001").spot(0, 30, 0, 3.8, 12.5).set(successThreshold=0.85).done(16),
        Level("Level002").spot(18, 34, 90, 3.8, 12.5).done(16),
        Level("Level003").spot(0, -20, 0, 3.8, 12.5).set(truckCam="Reverse").done(16),
        loading_dock(),
        yard_turn(),
    ]
