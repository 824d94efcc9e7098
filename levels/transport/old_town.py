"""Level 3, the old town: house blocks with narrow streets between them, a
market square with a fountain, and a ring road inside the town wall. The
largest level: four deliveries criss-cross the town."""

import random

from course_kit import group, mat, obj, shape
import transport_kit as kit

COBBLES = mat([0.58, 0.54, 0.50, 1], pattern="checker", patternColour=[0.9, 0.9, 0.9, 1], patternCells=8,
              textureScale=[24, 24])
TOWN_WALL = mat([0.66, 0.58, 0.48, 1])
WALLS = [mat([0.93, 0.86, 0.70, 1]), mat([0.88, 0.72, 0.58, 1]), mat([0.80, 0.84, 0.86, 1]),
         mat([0.94, 0.80, 0.46, 1]), mat([0.72, 0.80, 0.66, 1])]
ROOFS = [mat([0.66, 0.30, 0.22, 1]), mat([0.52, 0.26, 0.20, 1]), mat([0.36, 0.38, 0.44, 1])]
STONE = mat([0.70, 0.70, 0.72, 1])
WATER = mat([0.30, 0.62, 0.86, 1], emission=[0.02, 0.08, 0.14])

EDGE = 78          # the town wall stands here on every side
BLOCK = 24         # a block of houses, square
CENTRES = [-54, -18, 18, 54]   # streets 12 m wide between blocks, 18 m to the wall
PLAZA = (18, -18)  # no houses here: the market square
START = (0, 0, -72)

PIECES = [
    ("Flour", -36, -54, "Bakery", -54, 36),
    ("Fish", 72, 36, "Market", 18, -18),
    ("Wine", 0, 54, "Inn", 72, -60),
    ("Books", -72, -20, "Library", 36, 72),
]
FUEL = 115


def block(name, cx, cz, rnd):
    """Four houses of different heights filling the block; solid as a whole."""
    houses = []
    half = BLOCK / 4
    for i, (dx, dz) in enumerate([(-half, -half), (half, -half), (-half, half), (half, half)]):
        h = rnd.choice([6, 7.5, 9, 10.5])
        houses.append(obj(f"House{i}", (dx, h / 2, dz), None,
                          [shape("box", [BLOCK / 2 - 0.3, h, BLOCK / 2 - 0.3], WALLS[rnd.randrange(len(WALLS))])],
                          [obj("Roof", (0, h / 2 + 0.6, 0), None,
                               [shape("box", [BLOCK / 2 + 0.4, 1.2, BLOCK / 2 + 0.4], ROOFS[rnd.randrange(3)])])]))
    return obj(name, (cx, 0, cz), None, [{"type": "BoxCollider", "size": [BLOCK, 12, BLOCK], "centre": [0, 6, 0]}],
               houses)


def plaza(cx, cz):
    return group("MarketSquare", [
        obj("Fountain", (cx + 8, 0.6, cz + 8), None,
            [shape("cylinder", [5, 1.2, 5], STONE, segments=16),
             {"type": "BoxCollider", "size": [4.4, 1.2, 4.4]}],
            [obj("Water", (0, 0.62, 0), None, [shape("cylinder", [4.2, 0.05, 4.2], WATER, segments=16,
                                                     castShadows=False)]),
             obj("Spout", (0, 1.4, 0), None, [shape("cylinder", [0.6, 2.2, 0.6], STONE, segments=8)])]),
        obj("Paving", (cx, 0.015, cz), None, [shape("box", [BLOCK + 6, 0.03, BLOCK + 6],
                                                   mat([0.74, 0.68, 0.58, 1], pattern="checker",
                                                       patternColour=[0.66, 0.60, 0.52, 1], patternCells=12),
                                                   castShadows=False)]),
    ])


def place():
    rnd = random.Random(31)
    blocks = [block(f"Block{i}{j}", x, z, rnd) for i, x in enumerate(CENTRES) for j, z in enumerate(CENTRES)
              if (x, z) != PLAZA]
    # The towers over the wall's corners are as solid as they are drawn: a bike
    # ridden flat out into a corner meets the tower instead of riding inside it.
    size, segments = [9, 16, 9], 10
    towers = [obj(f"Tower{i}", (x, 8, z), None,
                  [shape("cylinder", size, TOWN_WALL, segments=segments),
                   {"type": "MeshCollider", "shape": "cylinder", "size": size, "segments": segments}],
                  [obj("Cap", (0, 9.5, 0), None, [shape("cone", [10, 5, 10], ROOFS[0], segments=10, centre=[0, 2.5, 0])])])
              for i, (x, z) in enumerate([(-EDGE, -EDGE), (EDGE, -EDGE), (-EDGE, EDGE), (EDGE, EDGE)])]
    return [
        kit.sun([40, 125, 0], intensity=0.92, colour=(1.0, 0.92, 0.82)),
        kit.sky(fogStart=120, fogEnd=420, skyZenith=[0.28, 0.46, 0.80], skyHorizon=[0.90, 0.86, 0.80]),
        kit.ground((2 * EDGE + 40, 2 * EDGE + 40), (0, 0), COBBLES),
        kit.fence("TownWall", -EDGE, -EDGE, EDGE, EDGE, 8.0, TOWN_WALL, thickness=2.0),
        group("Towers", towers),
        group("Blocks", blocks),
        plaza(*PLAZA),
    ]


def scene():
    return kit.level("Transport level 3, the old town: four deliveries through narrow streets, the last level",
                     place(), START, 270, PIECES, len(PIECES), "", FUEL)
