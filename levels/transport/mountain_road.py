"""Level 2, the mountain road: a road that zigzags up a plateau between
three ridges of rock. Each piece waits on one switchback and goes to
another, so every delivery climbs or drops through the hairpins."""

import math
import random

from course_kit import group, mat, obj, r3, shape
import transport_kit as kit

MEADOW = mat([0.42, 0.54, 0.36, 1])
ROAD = mat([0.30, 0.30, 0.32, 1])
ROCK = [mat([0.52, 0.50, 0.48, 1]), mat([0.46, 0.45, 0.44, 1]), mat([0.58, 0.55, 0.50, 1])]
SNOW = mat([0.95, 0.96, 0.98, 1])
RAIL = mat([0.85, 0.85, 0.82, 1])
HUT = mat([0.60, 0.42, 0.28, 1])

X0, X1, Z0, Z1 = -60, 60, -20, 210
START = (-40, 0, -8)
# Each ridge: z, and the x span it closes (the road passes the open end).
RIDGES = [(45, -60, 22), (100, -22, 60), (155, -60, 22)]

PIECES = [
    ("Timber", 42, 22, "Hut", -44, 128),
    ("Tools", 44, 130, "Summit", 6, 192),
    ("Cheese", -46, 188, "Valley", 40, -6),
]
FUEL = 82


def ridge(name, z, x0, x1, rnd):
    """A wall of rock the bike cannot pass, with crags along its top."""
    length = x1 - x0
    size = [length, 9, 7]
    crags = []
    for k in range(int(length / 9)):
        h = rnd.uniform(4, 9)
        crags.append(obj(f"Crag{k}", (-length / 2 + 4.5 + k * 9 + rnd.uniform(-1.5, 1.5), 4.5, rnd.uniform(-1.5, 1.5)),
                         [0, rnd.randint(0, 71), 0],
                         [shape("cone", [7, h, 7], ROCK[rnd.randrange(3)], segments=5, centre=r3([0, h / 2, 0]))]))
    return obj(name, ((x0 + x1) / 2, 4.5, z), [0, rnd.uniform(-1, 1), 0],
               [shape("box", size, ROCK[rnd.randrange(3)]), {"type": "BoxCollider", "size": size}], crags)


def road_strip(points, width=9):
    """The drawn road along the switchbacks (the ground carries the bike)."""
    pieces = []
    for i, ((ax, az), (bx, bz)) in enumerate(zip(points, points[1:])):
        length = ((bx - ax) ** 2 + (bz - az) ** 2) ** 0.5
        heading = math.degrees(math.atan2(bx - ax, bz - az))
        pieces.append(obj(f"Road{i}", ((ax + bx) / 2, 0.02, (az + bz) / 2), [0, heading, 0],
                          [shape("box", [width, 0.04, length + width], ROAD, castShadows=False)]))
    return group("Road", pieces)


def place():
    rnd = random.Random(21)
    objects = [
        kit.sun([36, 40, 0], intensity=0.95, colour=(1.0, 0.94, 0.86)),
        kit.sky(fogStart=140, fogEnd=460, skyZenith=[0.20, 0.40, 0.78], skyHorizon=[0.82, 0.88, 0.96]),
        kit.ground((X1 - X0 + 60, Z1 - Z0 + 60), ((X0 + X1) / 2, (Z0 + Z1) / 2), MEADOW),
        kit.fence("Cliffs", X0, Z0, X1, Z1, 6.0, ROCK[1], thickness=4.0),
        group("Ridges", [ridge(f"Ridge{i}", z, a, b, rnd) for i, (z, a, b) in enumerate(RIDGES)]),
        road_strip([(-40, -8), (40, 10), (42, 70), (-40, 75), (-44, 125), (40, 128), (42, 180), (-46, 188)]),
    ]
    # Peaks beyond the cliffs, and pines on the meadows away from the road.
    peaks = []
    for i in range(14):
        side = -1 if i % 2 else 1
        z = Z0 + i * 17
        h = rnd.uniform(40, 70)
        peaks.append(obj(f"Peak{i}", (side * rnd.uniform(95, 130), 0, z), [0, rnd.randint(0, 71), 0],
                         [shape("cone", [60, h, 60], ROCK[i % 3], segments=6, centre=r3([0, h / 2, 0]))],
                         [obj("Snow", (0, h * 0.72, 0), None,
                              [shape("cone", [17.5, h * 0.3, 17.5], SNOW, segments=6, centre=r3([0, h * 0.15, 0]))])]))
    objects.append(group("Peaks", peaks))
    pines = []
    for i, (x, z) in enumerate([(-55, 20), (-52, 36), (55, 85), (52, 62), (-56, 140), (-50, 112), (55, 146),
                                (56, 200), (-20, 205), (20, 30), (-5, 60), (-8, 118), (10, 170), (-56, 60)]):
        pines.append({"template": "PineTree", "name": f"Pine{i}", "position": [x, 0, z],
                      "scale": round(rnd.uniform(0.9, 1.4), 2)})
    objects.append(group("Pines", pines))
    objects.append(obj("SummitHut", (22, 0, 203), None, [{"type": "BoxCollider", "size": [10, 6, 6], "centre": [0, 3, 0]}],
                       [obj("Walls", (0, 2.5, 0), None, [shape("box", [10, 5, 6], HUT)]),
                        obj("Roof", (0, 5.6, 0), [0, 0, 0], [shape("box", [11, 1.2, 7], mat([0.62, 0.22, 0.18, 1]))])]))
    return objects


def scene():
    return kit.level("Transport level 2, the mountain road: three loads up and down the switchbacks",
                     place(), START, 75, PIECES, len(PIECES), "3", FUEL)
