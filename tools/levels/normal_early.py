"""Normal levels 1-20: the lessons, then the first bays, streets and obstacles."""
from levels.base import Level, straight, vec


def levels():
    L = []
    # 1: drive straight ahead into the spot.
    L.append(straight("Level001", 20, 3.4, 7.0).done())
    # 2: the same with a brake lesson on the way.
    lv = straight("Level002", 24, 3.2, 6.6)
    lv.add("tutorials", {"kind": "Brake", "trigger": {"center": vec(0, 1, 10), "size": vec(6, 2, 2)}})
    # Into the lesson's zone, a stand while its arms swing open, then on.
    L.append(lv.go(0, 7.5, 3).hold(40).park().done())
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
    # Up to the crossing, then on just after the boy has passed.
    L.append(lv.go(0, 6, 2).clear(-3.5, 12, 4.7).park().done())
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
    L.append(Level("Level011").row(-11, 10, 0, 3.1, 7, {3}, -90).cone(-2, 14).cone(2, 14)
             .go(0, 13, 3).go(0, 14.8, 2).go(-0.7, 17, 2).go(-2.5, 18.7, 2).go(-5, 19.3, 2).park().done())
    # 12: drive past the row, then reverse into a bay.
    # Along the wall for room, then a wide turn into the bay.
    L.append(Level("Level012").row(7, 14, 0, 3.1, 6, {2}, -90).wall(-3.5, 16, 0.4, 24)
             .go(-1.5, 14, 3).park().done())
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
    # The pavements on both sides of the street are lowered where the car
    # crosses (a kerb across the way stalls a car braking on it). Up to the
    # lane's trigger; in as soon as no car is about to be held in front of the
    # car; across, a stop on the far side, then into the bay.
    for z in (12, 20):
        lv.pavement(-17, z, 26, 1.5).pavement(17, z, 26, 1.5)
    L.append(lv.go(0, 6.5).clear(-4, 16, 1.0).go(0, 23, 4).hold(15).park().done())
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
    # The axe swings too fast to wait for a clear way: the blade's upswing to
    # the right sets the beat, then a short wait and a quick run under it.
    lv.go(0, 18).clear(-1.2, 32, 1.0).hold(45).go(0, 36, 8).park()
    L.append(lv.done())
    # 18: a tight reverse bay beside a street with traffic.
    lv = Level("Level018").row(-8.4, -14, 2.8, 0, 7, {3}, 0, 2.8, 5.6)
    lv.add("traffic", {"start": vec(30, 0, 14), "end": vec(-30, 0, 14), "cars": ["car_basic"], "blink": True,
                       "triggers": [{"center": vec(0, 1, 9), "size": vec(8, 2, 4)}]})
    lv.add("shuttles", {"car": "car_muscle", "start": vec(-12, 0, -4), "end": vec(12, 0, -4), "speed": 3,
                        "blink": True})
    # Back across the shuttle's path once it has gone by.
    L.append(lv.pavement(0, 10, 60, 1.5).clear(-6, -4, 7).park().done())
    # 19: three spots with turns: right, ahead, left.
    L.append(Level("Level019").spot(12, 16, 90, 3.0, 6.2).spot(12, 40, 0, 3.0, 6.2).spot(0, 56, -90, 3.0, 6.2)
             .add("obstacles", {"kind": "Spinner", "center": vec(-6, 0.6, 30), "size": vec(4, 0.3, 0.3),
                                "rotationAmount": 90, "colour": "#D04040"})
             .add("obstacles", {"kind": "AutoRotator", "center": vec(6, 0.5, 48), "size": vec(3, 0.4, 0.4),
                                "angularSpeed": 30, "colour": "#D04040"})
             .add("checkpoints", {"center": vec(12, 1, 16), "size": vec(4, 2, 4)})
             .add("checkpoints", {"center": vec(12, 1, 40), "size": vec(4, 2, 4)})
             .park(2.6).park(2.6).park(2.6).done())
    # 20: the finale: people crossing, traffic, three tight bays.
    lv = (Level("Level020").row(-8.4, 24, 2.8, 0, 7, {1}, 0, 2.8, 5.8)
          .row(-8.4, 46, 2.8, 0, 7, {5}, 0, 2.8, 5.8).row(11, 60, 0, 2.8, 5, {2}, 90, 2.8, 5.8))
    lv.add("pedestrians", {"start": vec(-10, 0, 14), "end": vec(10, 0, 14), "speed": 1.4, "skin": "Girl"})
    lv.add("pedestrians", {"start": vec(9, 0, 17), "end": vec(-9, 0, 17), "speed": 1.1, "skin": "Boy"})
    lv.add("traffic", {"start": vec(-30, 0, 35), "end": vec(30, 0, 35), "cars": ["car_basic", "car_super"],
                       "blink": True,
                       "triggers": [{"center": vec(0, 1, 31), "size": vec(8, 2, 4)}]})
    lv.add("coins", {"position": vec(0, 0.8, 8)}).add("coins", {"position": vec(0, 0.8, 12)})
    # Back up for room, over to the first bay's line and on past the two
    # walkers when both are clear of it; across the lane when no car is
    # coming, round the second row and into its bay from behind; then back out
    # and round in reverse to drive into the third bay.
    lv.back(0, -7).go(-0.5, -3, 3).go(-5.1, 3, 3).go(-5.6, 6, 3).go(-5.6, 10, 3)
    lv.clear(-5.35, 15.5, 3.3).park(4)
    lv.go(-5.6, 28).clear(-16, 35, 14).go(-5.6, 30).go(-9, 35, 3).go(-12, 40, 3).go(-12, 54, 3)
    for (x, z) in ((-10.8, 58.4), (-7.6, 61.6), (-3.2, 62.8), (1.2, 61.6), (4.4, 58.4), (5.6, 54), (5.6, 52)):
        lv.go(x, z, 3)
    lv.park()
    lv.back(5.6, 60).back(4.85, 62.8).back(2.8, 64.85).back(0, 65.6).park()
    L.append(lv.done())
    return L


