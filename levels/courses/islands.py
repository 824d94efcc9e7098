"""The islands run: six islands in a warm sea, linked by plank bridges and
jumps. The start island carries the timed-run reset point (45, 6, 50), where
game over parks the bike."""

import math
import random

from course_kit import GROUND_Y, box_collider, group, mat, meaning, obj, pickup_burst, r3, ramp, shape, shining
import hud

SAND = mat([0.93, 0.84, 0.62, 1])
GRASS = mat([0.40, 0.68, 0.36, 1])
PLANKS = mat([0.62, 0.44, 0.28, 1], pattern="stripes", patternColour=[0.48, 0.33, 0.2, 1], patternCells=8)
RAIL = mat([0.42, 0.29, 0.18, 1])
JUMP = mat([0.16, 0.52, 0.95, 1], pattern="chevrons", patternColour=[0.95, 0.95, 0.95, 1], patternCells=2)
ROCK = mat([0.55, 0.55, 0.58, 1])
WATER_Y = 0.0

# name, centre (x, z), radius
ISLANDS = [
    ("StartIsland", (45, 50), 26),
    ("PalmIsland", (48, 140), 20),
    ("RockIsland", (5, 168), 20),
    ("LongIsland", (-60, 140), 24),
    ("LagoonIsland", (-70, 60), 22),
    ("LastIsland", (5, 14), 18),
]
# Links between islands in riding order: a bridge, a jump, or a bridge broken by a jump.
LINKS = [(0, 1, "bridge"), (1, 2, "jump"), (2, 3, "bridge"), (3, 4, "broken"), (4, 5, "bridge"), (5, 0, "jump")]


ORB_GOLD = [1.0, 0.72, 0.12, 1]


def orb_template():
    return {
        "name": "IslandOrb",
        # Taken orbs hide and come back half a minute later.
        "components": [{"type": "ScorePointsNoTime"},
                       {"type": "SphereCollider", "isTrigger": True, "radius": 1.9},
                       {"type": "PickupComeBack", "comeBackSeconds": 30, "burst": "IslandOrb/Burst"}],
        "children": [
            obj("Core", (0, 0, 0), None, [shape("sphere", [1.3, 1.3, 1.3], shining(ORB_GOLD, 0.55), segments=12,
                                                 castShadows=False), meaning("orb", 0.55)]),
            obj("Halo", (0, 0, 0), None, [shape("sphere", [2.4, 2.4, 2.4],
                                                 mat(ORB_GOLD[:3] + [0.14], blend="additive", lit=False,
                                                     castShadows=False, receiveShadows=False), segments=12,
                                                 castShadows=False), meaning("orb")]),
            pickup_burst(ORB_GOLD),
        ],
    }


def island(name, centre, radius, rnd):
    x, z = centre
    top = GROUND_Y
    body_h = top - WATER_Y + 3.0
    # A sandy cliff with a grass top a little inside its rim, and shallows
    # around it. Only the cliff is solid: off its edge the bike drops into the sea.
    parts = [
        obj("Cliff", (0, top - body_h / 2, 0), None,
            [shape("cylinder", [radius * 2, body_h, radius * 2], SAND, segments=24),
             {"type": "MeshCollider", "shape": "cylinder", "size": [radius * 2, body_h, radius * 2], "segments": 24}]),
        obj("Grass", (0, top - 0.03, 0), None,
            [shape("cylinder", [radius * 2 - 3, 0.1, radius * 2 - 3], GRASS, segments=24, castShadows=False)]),
        obj("Shallows", (0, WATER_Y + 0.05, 0), None,
            [shape("cylinder", [radius * 2 + 10, 0.1, radius * 2 + 10], mat([0.36, 0.74, 0.78, 1]), segments=24,
                   castShadows=False)]),
    ]
    # Palms and rocks near the shore, leaving the middle free to ride.
    for i in range(int(radius / 4)):
        a = rnd.uniform(0, 2 * math.pi)
        rr = radius - rnd.uniform(2, 4)
        parts.append(palm(f"Palm{i}", (math.cos(a) * rr, top, math.sin(a) * rr), rnd))
    for i in range(3):
        a = rnd.uniform(0, 2 * math.pi)
        rr = radius + 2.5
        s = rnd.uniform(1.2, 2.4)
        parts.append(obj(f"Rock{i}", (math.cos(a) * rr, top - 1.6, math.sin(a) * rr), None,
                         [shape("sphere", [s * 1.4, s, s * 1.2], ROCK, segments=6)]))
    return group(name, parts, position=(x, 0, z))


def palm_template():
    leaves = [obj(f"Leaf{k}", (0, 0, 0), [28, k * 72, 0],
                  [shape("box", [1.1, 0.12, 3.6], mat([0.22, 0.56, 0.24, 1]), centre=[0, 0, 1.7])]) for k in range(5)]
    return {"name": "Palm",
            "components": [shape("cylinder", [0.45, 6.5, 0.45], mat([0.55, 0.42, 0.28, 1]), centre=[0, 3.25, 0],
                                 segments=6)],
            "children": [obj("Crown", (0, 6.5, 0), None, None, leaves)]}


def bridge_post_template():
    return {"name": "BridgePost", "components": [shape("box", [0.22, 1.2, 0.22], RAIL)]}


def palm(name, position, rnd):
    return {"template": "Palm", "name": name, "position": r3(position),
            "rotation": r3([rnd.uniform(-12, 12), rnd.randint(0, 359), 0]), "scale": round(rnd.uniform(0.8, 1.15), 2)}


def edge_points(a, b):
    (ax, az), ra = ISLANDS[a][1], ISLANDS[a][2]
    (bx, bz), rb = ISLANDS[b][1], ISLANDS[b][2]
    dx, dz = bx - ax, bz - az
    d = math.hypot(dx, dz)
    u = (dx / d, dz / d)
    heading = math.degrees(math.atan2(u[0], u[1]))
    return (ax, az), ra, (bx, bz), rb, u, d, heading


def deck(name, start, end, heading, width=6.5):
    length = math.hypot(end[0] - start[0], end[1] - start[1])
    mid = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
    size = [width, 0.6, length]
    posts = []
    n = max(2, int(length / 6))
    for k in range(n + 1):
        t = k / n - 0.5
        for side in (-1, 1):
            posts.append({"template": "BridgePost", "name": f"Post{k}{'L' if side < 0 else 'R'}",
                          "position": r3((side * (width / 2 - 0.2), 0.6, t * length))})
    rails = [obj(f"Rail{'L' if side < 0 else 'R'}", (side * (width / 2 - 0.2), 1.15, 0), None,
                 [shape("box", [0.16, 0.14, length], RAIL)]) for side in (-1, 1)]
    piers = [obj(f"Pier{k}", (0, -(GROUND_Y - WATER_Y) / 2 - 0.3, (k / 3 - 0.5) * length * 0.8), None,
                 [shape("cylinder", [0.8, GROUND_Y - WATER_Y + 1, 0.8], RAIL, segments=6)]) for k in range(4)]
    return obj(name, (mid[0], GROUND_Y - 0.3, mid[1]), [0, heading, 0],
               [shape("box", size, PLANKS, castShadows=False), box_collider(size)], posts + rails + piers)


def link(i, a, b, kind):
    c0, r0, c1, r1, u, d, heading = edge_points(a, b)
    at = lambda c, s: (c[0] + u[0] * s, c[1] + u[1] * s)
    name = f"{ISLANDS[a][0]}To{ISLANDS[b][0]}"
    if kind == "bridge":
        return deck(name, at(c0, r0 - 3), at(c0, d - r1 + 3), heading)
    if kind == "jump":
        start = at(c0, r0 - 10)
        return ramp(name, (start[0], GROUND_Y, start[1]), heading, 9, 1.5, 7, JUMP)
    # A bridge with a gap in the middle and a kicker before it.
    gap_from, gap_to = d / 2 - 4, d / 2 + 5
    first = deck("Near", at(c0, r0 - 3), at(c0, gap_from), heading)
    second = deck("Far", at(c0, gap_to), at(c0, d - r1 + 3), heading)
    k = at(c0, gap_from - 8)
    kicker = ramp("Kicker", (k[0], GROUND_Y, k[1]), heading, 8, 1.3, 6, JUMP)
    return group(name, [first, second, kicker])


def orbs():
    """Pickups over the islands, along the bridges and above the jumps."""
    out = []
    n = 0

    def add(x, z, y=GROUND_Y + 1.6):
        nonlocal n
        out.append({"template": "IslandOrb", "name": f"Orb{n}", "position": r3((x, y, z))})
        n += 1

    for a, b, kind in LINKS:
        c0, r0, c1, r1, u, d, heading = edge_points(a, b)
        # Two on the way across each island, towards the next link.
        for s in (-r0 * 0.35, r0 * 0.3):
            add(c0[0] + u[0] * s, c0[1] + u[1] * s)
        if kind == "jump":
            mid = r0 + (d - r0 - r1) / 2
            add(c0[0] + u[0] * mid, c0[1] + u[1] * mid, GROUND_Y + 4.2)
        else:
            steps = 3 if kind == "bridge" else 2
            for k in range(steps):
                s = r0 + (d - r0 - r1) * (k + 1) / (steps + 1)
                if kind == "broken" and abs(s - d / 2) < 6:
                    continue
                add(c0[0] + u[0] * s, c0[1] + u[1] * s)
            if kind == "broken":
                add(c0[0] + u[0] * (d / 2), c0[1] + u[1] * (d / 2), GROUND_Y + 3.6)
    return out


def islands_scene(kit):
    rnd = random.Random(5)
    accent = [0.10, 0.70, 0.72, 1]
    pickups = orbs()
    objects = [
        kit.sun([32, 60, 0], intensity=0.95, colour=(1.0, 0.88, 0.72)),
        {"name": "Sky", "components": [{"type": "Atmosphere", "fogStart": 120, "fogEnd": 520,
                                         "fogColour": [0.96, 0.80, 0.66], "skyZenith": [0.26, 0.42, 0.78],
                                         "skyHorizon": [0.98, 0.78, 0.58], "ambientSky": [0.58, 0.56, 0.62]}]},
        kit.chase_camera(),
        hud.controller("GameManagerIslands", with_time_line=False),
        kit.adverts(),
        {"name": "Sea", "position": [-10, WATER_Y, 90], "components": [
            # Faceted swell: a terrain a few centimetres high, fine enough for the fog to fall off smoothly.
            {"type": "Terrain", "size": [1600, 1600], "cells": 100, "height": 0.35, "featureSize": 14, "seed": 4,
             "lowColour": [0.08, 0.40, 0.62, 1], "highColour": [0.20, 0.62, 0.76, 1],
             "steepColour": [0.16, 0.52, 0.70, 1]},
            {"type": "IslandsWater", "splash": "Sea/Splash"},
            {"type": "BoxCollider", "isTrigger": True, "size": [1600, 6, 1600], "centre": [0, -2.2, 0]}],
         "children": [obj("Splash", (0, 0.3, 0), None, [{
             "type": "ParticleEmitter", "playOnCreate": False, "looping": False, "duration": 0.2, "lifetime": [0.8, 1.2],
             "speed": [5, 9], "size": [0.5, 0.9], "endSize": 2, "gravity": 9, "startColour": [0.9, 0.97, 1, 0.9],
             "endColour": [0.8, 0.92, 1, 0], "bursts": [{"time": 0, "count": 60}], "emissionRate": 0,
             "shape": "cone", "coneAngle": 35, "blend": "alpha", "maxParticles": 80}])]},
        group("Islands", [island(n, c, r, rnd) for n, c, r in ISLANDS]),
        group("Links", [link(i, a, b, kind) for i, (a, b, kind) in enumerate(LINKS)]),
        group("Orbs", pickups),
        kit.skidmarks(),
        kit.bike(),
        kit.driving_hud(),
        hud.run_hud("GameManagerIslands", accent, False, start_time=90),
        hud.game_over_canvas("GameManagerIslands", "RUN OVER", accent),
        hud.loading_canvas(),
        hud.run_back_key(),
    ]
    return {"about": "Islands point run: 90 seconds over six islands linked by bridges and jumps; orbs add 100 "
                     "points; a fall into the sea ends the run",
            "objects": objects}, len(pickups)
