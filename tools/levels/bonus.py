"""The VIP (limousine) and truck levels."""
from levels.base import Level, vec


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


