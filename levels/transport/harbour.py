"""Level 1, the harbour: a quay with a container yard in the middle, berths
on the water side and warehouses behind. Each piece lies on the far side of
the yard from its berth, so the rider picks a lane through the stacks."""

import random

from course_kit import group, mat, obj, shape
import transport_kit as kit

CONCRETE = mat([0.62, 0.62, 0.60, 1])
QUAY_EDGE = mat([0.80, 0.78, 0.70, 1], pattern="stripes", patternColour=[0.95, 0.78, 0.18, 1], patternCells=6)
WATER = mat([0.10, 0.38, 0.58, 1], emission=[0.0, 0.04, 0.08])
SHED = mat([0.52, 0.58, 0.66, 1], pattern="stripes", patternColour=[0.44, 0.50, 0.58, 1], patternCells=10)
ROOF = mat([0.32, 0.36, 0.42, 1])
CONTAINERS = [mat([0.16, 0.52, 0.95, 1]), mat([0.98, 0.55, 0.12, 1]), mat([0.85, 0.85, 0.82, 1]),
              mat([0.10, 0.62, 0.64, 1]), mat([0.62, 0.28, 0.22, 1])]
CRANE = mat([1.0, 0.78, 0.16, 1])
HULL = mat([0.20, 0.24, 0.32, 1])

X0, X1, Z0, Z1 = -70, 70, -50, 90
START = (0, 0, -38)

# (cargo, x, z, destination, x, z) in delivery order.
PIECES = [
    ("Crate1", -52, -22, "Berth1", 48, 78),
    ("Crate2", 55, 22, "Berth2", -48, 78),
    ("Crate3", -4, 60, "Warehouse", 30, -40),
]
FUEL = 70


def container_block(name, cx, cz, rnd):
    """Two rows of two stacks, one to three containers high."""
    parts = []
    for row in (-1, 1):
        for col in (-1, 1):
            high = rnd.randint(1, 3)
            for level in range(high):
                parts.append(obj(f"C{row + 1}{col + 1}{level}", (col * 6.2, 1.3 + level * 2.6, row * 1.3), None,
                                 [shape("box", [12.2, 2.6, 2.5], CONTAINERS[rnd.randrange(len(CONTAINERS))])]))
    # One collider for the whole block: it is solid where it is drawn.
    collider = {"type": "BoxCollider", "size": [24.6, 7.8, 5.2], "centre": [0, 3.9, 0]}
    return obj(name, (cx, 0, cz), None, [collider], parts)


def crane(name, x, z):
    legs = [obj(f"Leg{i}", (dx, 9, dz), None, [shape("box", [0.8, 18, 0.8], CRANE)])
            for i, (dx, dz) in enumerate([(-4, -3), (4, -3), (-4, 3), (4, 3)])]
    boom = obj("Boom", (0, 18.5, 8), None, [shape("box", [1.2, 1.2, 30], CRANE)])
    cab = obj("Cab", (0, 17, -1), None, [shape("box", [3, 2.5, 3], mat([0.25, 0.28, 0.34, 1]))])
    feet = [{"type": "BoxCollider", "size": [0.8, 18, 0.8], "centre": [dx, 9, dz]}
            for dx, dz in [(-4, -3), (4, -3), (-4, 3), (4, 3)]]
    return obj(name, (x, 0, z), None, feet, legs + [boom, cab])


def shed(name, cx, cz, width, depth):
    return obj(name, (cx, 0, cz), None, [{"type": "BoxCollider", "size": [width, 9, depth], "centre": [0, 4.5, 0]}], [
        obj("Walls", (0, 4, 0), None, [shape("box", [width, 8, depth], SHED)]),
        obj("Roof", (0, 8.6, 0), None, [shape("box", [width + 1, 1.2, depth + 1], ROOF)]),
        obj("Door", (0, 2.5, depth / 2 + 0.02), None, [shape("box", [6, 5, 0.1], mat([0.98, 0.55, 0.12, 1]))]),
    ])


def place():
    rnd = random.Random(16)
    walls = mat([0.48, 0.50, 0.52, 1])
    objects = [
        kit.sun([42, -30, 0]),
        kit.sky(fogStart=110, fogEnd=380, skyZenith=[0.26, 0.48, 0.80], skyHorizon=[0.80, 0.86, 0.92]),
        kit.ground((X1 - X0 + 40, Z1 - Z0 + 40), ((X0 + X1) / 2, (Z0 + Z1) / 2 - 20), CONCRETE),
        # Water beyond the quay, a little below it, with a ship alongside.
        obj("Water", (0, -1.2, Z1 + 90), None, [shape("box", [600, 0.2, 180], WATER, castShadows=False)]),
        obj("Ship", (0, 2.5, Z1 + 22), None, [shape("box", [90, 9, 16], HULL)], [
            obj("Bridge", (-30, 8, 0), None, [shape("box", [12, 8, 12], mat([0.92, 0.92, 0.90, 1]))]),
            obj("Stripe", (0, 3.6, 0), None, [shape("box", [90.2, 0.8, 16.2], mat([0.85, 0.22, 0.18, 1]))]),
        ]),
    ]
    # The quay edge is a low kerb the bike cannot climb, walls close the other sides.
    fence = kit.fence("Fence", X0, Z0, X1, Z1, 3.0, walls)
    fence["children"][0] = obj("North", (0, 0.6, Z1 + 0.5), None,
                               [shape("box", [X1 - X0 + 2, 1.2, 1.0], QUAY_EDGE),
                                {"type": "BoxCollider", "size": [X1 - X0 + 2, 6.0, 1.0], "centre": [0, 2.4, 0]}])
    objects.append(fence)
    yard = [container_block(f"Block{i}", x, z, rnd)
            for i, (x, z) in enumerate([(-26, 4), (26, 4), (-26, 36), (26, 36), (-26, 20), (26, 20)])]
    objects.append(group("Yard", yard))
    objects.append(group("Cranes", [crane("CraneEast", 18, 80), crane("CraneWest", -18, 80)]))
    objects.append(group("Sheds", [shed("ShedWest", -40, -44, 40, 10), shed("ShedEast", 42, -47, 36, 6)]))
    bollards = [obj(f"Bollard{i}", (x, 0.4, Z1 - 1.2), None,
                    [shape("cylinder", [0.6, 0.8, 0.6], mat([0.2, 0.2, 0.22, 1]), segments=8)])
                for i, x in enumerate(range(X0 + 6, X1 - 5, 12))]
    objects.append(group("Bollards", bollards))
    return objects


def scene():
    return kit.level("Transport level 1, the harbour: three crates from the yard to the berths and the warehouse",
                     place(), START, 0, PIECES, len(PIECES), "2", FUEL)
