"""The mission levels of both worlds. A level is a chain of raised pads joined
by bridges, running north (+z) from the start pad; under it all is a long
drop with a fall volume. Each pad holds its own cover, crates and enemies;
bridges carry rings, checkpoints and pick-ups. What makes levels differ is
listed in WORLDS: the pads' sizes and offsets, the bridges, the enemies and
their mix, and each world's setting and palette."""

import math
import random

from course_kit import mat, obj, r3, shape
import mission_hazards
import mission_kit
from mission_kit import fall_volume

DROP = -14.0  # the fall volume's height: well below every pad


class World:
    def __init__(self, number, name, pad, edge, bridge, cover, crate, ramp, far_ground, sun, sky, scenery):
        self.number, self.name = number, name
        self.pad, self.edge, self.bridge = pad, edge, bridge
        self.cover, self.crate, self.ramp = cover, crate, ramp
        self.far_ground, self.sun, self.sky, self.scenery = far_ground, sun, sky, scenery


def mesa_scenery(rnd, extent):
    """Red rock pillars rising from the canyon floor."""
    rocks = []
    for i in range(26):
        x = rnd.uniform(extent[0] - 60, extent[1] + 60)
        z = rnd.uniform(extent[2] - 40, extent[3] + 60)
        if extent[0] - 8 < x < extent[1] + 8 and extent[2] - 8 < z < extent[3] + 8:
            continue
        h = rnd.uniform(18, 46)
        w = rnd.uniform(5, 12)
        rocks.append(obj(f"Pillar{i}", (x, -40 + h / 2, z), [0, rnd.randint(0, 89), 0],
                         [shape("box", [w, h, w * rnd.uniform(0.7, 1.2)],
                                mat(rnd.choice([[0.72, 0.42, 0.26, 1], [0.64, 0.36, 0.22, 1], [0.78, 0.52, 0.32, 1]])))]))
    return rocks


def frost_scenery(rnd, extent):
    """Ice floes on a dark sea and lit pylons between them."""
    parts = []
    for i in range(22):
        x = rnd.uniform(extent[0] - 70, extent[1] + 70)
        z = rnd.uniform(extent[2] - 40, extent[3] + 70)
        if extent[0] - 8 < x < extent[1] + 8 and extent[2] - 8 < z < extent[3] + 8:
            continue
        w = rnd.uniform(8, 22)
        parts.append(obj(f"Floe{i}", (x, -39.5, z), [0, rnd.randint(0, 89), 0],
                         [shape("box", [w, 1.2, w * rnd.uniform(0.5, 1.0)], mat([0.86, 0.92, 0.97, 1]))]))
        if i % 3 == 0:
            parts.append(obj(f"Pylon{i}", (x, -39 + 14, z), None, [
                shape("box", [0.8, 28, 0.8], mat([0.3, 0.33, 0.38, 1]))], [
                obj("Lamp", (0, 14.5, 0), None, [shape("sphere", [1.4, 1.4, 1.4],
                                                       mat([1.0, 0.8, 0.3, 1], emission=[1.0, 0.7, 0.2]))])]))
    return parts


WORLD1 = World(
    1, "Dust Mesa",
    pad=mat([0.80, 0.66, 0.46, 1], pattern="checker", patternColour=[0.76, 0.62, 0.43, 1], patternCells=12),
    edge=mat([0.58, 0.34, 0.22, 1]),
    bridge=mat([0.52, 0.40, 0.30, 1], pattern="stripes", patternColour=[0.46, 0.35, 0.26, 1]),
    cover=mat([0.62, 0.56, 0.50, 1], pattern="stripes", patternColour=[0.56, 0.5, 0.45, 1]),
    crate=mat([0.55, 0.43, 0.3, 1], pattern="checker", patternColour=[0.5, 0.39, 0.27, 1], patternCells=2),
    ramp=mat([0.98, 0.66, 0.18, 1], pattern="chevrons", patternColour=[0.2, 0.2, 0.24, 1], patternCells=2),
    far_ground=mat([0.76, 0.52, 0.34, 1]),
    sun=([42, -30, 0], 1.0, (1.0, 0.92, 0.8)),
    sky={"fogStart": 110, "fogEnd": 420, "skyZenith": [0.30, 0.52, 0.82], "skyHorizon": [0.96, 0.82, 0.62]},
    scenery=mesa_scenery)

WORLD2 = World(
    2, "Frost Yard",
    pad=mat([0.74, 0.80, 0.86, 1], pattern="checker", patternColour=[0.70, 0.76, 0.82, 1], patternCells=12),
    edge=mat([0.25, 0.42, 0.62, 1]),
    bridge=mat([0.36, 0.40, 0.46, 1], pattern="stripes", patternColour=[0.30, 0.34, 0.40, 1]),
    cover=mat([0.22, 0.46, 0.56, 1], pattern="stripes", patternColour=[0.18, 0.40, 0.50, 1]),
    crate=mat([0.40, 0.46, 0.55, 1], pattern="checker", patternColour=[0.35, 0.41, 0.5, 1], patternCells=2),
    ramp=mat([0.98, 0.66, 0.18, 1], pattern="chevrons", patternColour=[0.2, 0.2, 0.24, 1], patternCells=2),
    far_ground=mat([0.10, 0.16, 0.24, 1]),
    sun=([28, 140, 0], 0.75, (0.8, 0.88, 1.0)),
    sky={"fogStart": 80, "fogEnd": 340, "skyZenith": [0.10, 0.16, 0.32], "skyHorizon": [0.55, 0.66, 0.80]},
    scenery=frost_scenery)


class Pad:
    """A square pad: centre (x, z), side, enemies (ranged, melee, avoiding melee)."""

    def __init__(self, x, z, side, ranged=0, melee=0, avoiding=0, ramp=False, pickups=1):
        self.x, self.z, self.side = x, z, side
        self.ranged, self.melee, self.avoiding = ranged, melee, avoiding
        self.ramp, self.pickups = ramp, pickups

    def enemies(self):
        return self.ranged + self.melee + self.avoiding


# Level plans: pads from south to north. The first pad is the start and has no enemies.
WORLDS = {
    1: (WORLD1, [
        [Pad(0, 0, 40), Pad(0, 70, 56, ranged=1, melee=1), Pad(-14, 140, 50, ranged=1, ramp=True)],
        [Pad(0, 0, 40), Pad(10, 72, 54, ranged=2, ramp=True), Pad(-6, 146, 60, ranged=1, melee=2)],
        [Pad(0, 0, 40), Pad(-12, 68, 50, ranged=1, melee=1), Pad(14, 134, 56, ranged=2, avoiding=1, ramp=True),
         Pad(0, 206, 48, melee=1)],
        [Pad(0, 0, 40), Pad(12, 70, 52, ranged=2, melee=1, ramp=True), Pad(-12, 140, 58, ranged=1, melee=1,
                                                                             avoiding=1),
         Pad(6, 214, 60, ranged=2)],
    ]),
    2: (WORLD2, [
        [Pad(0, 0, 40), Pad(0, 74, 54, ranged=2, melee=1), Pad(16, 146, 54, ranged=1, avoiding=2, ramp=True)],
        [Pad(0, 0, 40), Pad(-16, 72, 52, ranged=2, melee=1, ramp=True), Pad(10, 142, 52, ranged=2, melee=1),
         Pad(-4, 216, 58, avoiding=2)],
        [Pad(0, 0, 40), Pad(14, 70, 50, ranged=2, melee=1), Pad(-10, 140, 56, ranged=2, avoiding=1, ramp=True),
         Pad(12, 212, 56, ranged=1, melee=2)],
        [Pad(0, 0, 40), Pad(-14, 74, 54, ranged=2, melee=1, ramp=True), Pad(12, 146, 56, ranged=2, melee=1),
         Pad(-8, 222, 62, ranged=2, avoiding=2)],
    ]),
}


def level_count(world):
    return len(WORLDS[world][1])


def solid(name, centre, size, material, rotation=None, walkable=False):
    """Drawn, solid to the bike, and on the navigation mesh as ground or as an obstacle."""
    nav = {"type": "NavigationSurface", "size": r3(size)}
    if not walkable:
        nav["obstacle"] = True
    return obj(name, centre, rotation, [shape("box", size, material), {"type": "BoxCollider", "size": r3(size)}, nav])


def pad_parts(i, pad, world, rnd):
    h = pad.side / 2
    parts = [solid("Deck", (0, -0.5, 0), [pad.side, 1, pad.side], world.pad, walkable=True),
             # The pad's rock or steel body below its deck: the edge reads as a drop.
             obj("Body", (0, -5.5, 0), None, [shape("box", [pad.side - 1.5, 9, pad.side - 1.5], world.edge)])]
    if pad.enemies():
        # Cover across the pad from the bridge, staggered so a bike can weave through.
        for k in range(3):
            x = rnd.uniform(-h + 8, h - 8)
            z = -h * 0.35 + k * h * 0.45 + rnd.uniform(-3, 3)
            length = rnd.uniform(6, 10)
            parts.append(solid(f"Cover{k}", (x, 1.25, z), [length, 2.5, 0.8], world.cover,
                               rotation=[0, rnd.choice([0, 15, -20, 90]), 0]))
        for k in range(4):
            s = rnd.uniform(1.2, 2.0)
            parts.append(solid(f"Crate{k}", (rnd.uniform(-h + 4, h - 4), s / 2, rnd.uniform(-h + 4, h - 4)),
                               [s, s, s], world.crate, rotation=[0, rnd.randint(0, 89), 0]))
        # Low kerbs on the far corners, so not every edge is open.
        parts.append(solid("KerbNorthWest", (-h + 6, 0.4, h - 0.5), [12, 0.8, 1], world.edge))
        parts.append(solid("KerbNorthEast", (h - 6, 0.4, h - 0.5), [12, 0.8, 1], world.edge))
    if pad.ramp:
        # A jump: a slope up to a table, for air over the middle of the pad.
        x = rnd.uniform(-h + 9, -4) if rnd.random() < 0.5 else rnd.uniform(4, h - 9)
        parts.append(solid("Ramp", (x, 0.75, -h * 0.1), [6, 0.4, 8], world.ramp, rotation=[-11, 0, 0],
                           walkable=True))
        parts.append(solid("Table", (x, 0.75, -h * 0.1 + 6), [6, 1.5, 4.5], world.cover, walkable=True))
    return obj(f"Pad{i}", (pad.x, 0, pad.z), None, None, parts)


def enemies_on(i, pad, rnd):
    placed = []
    kinds = ["RangedEnemy"] * pad.ranged + ["MeleeEnemy"] * pad.melee + ["MeleeEnemyAvoiding"] * pad.avoiding
    h = pad.side / 2
    for k, kind in enumerate(kinds):
        # Ranged ones hang back at the far side; melee ones meet the bike half way.
        far = kind == "RangedEnemy"
        z = pad.z + (rnd.uniform(h * 0.35, h * 0.75) if far else rnd.uniform(-h * 0.2, h * 0.3))
        x = pad.x + rnd.uniform(-h + 6, h - 6)
        placed.append({"template": kind, "name": f"Enemy{i}_{k}", "position": r3((x, 0, z)),
                       "rotation": [0, 180, 0]})
    return placed


def bridge(i, a, b, world, width):
    """From the north edge of pad a to the south edge of pad b."""
    ax, az = a.x, a.z + a.side / 2
    bx, bz = b.x, b.z - b.side / 2
    dx, dz = bx - ax, bz - az
    length = math.hypot(dx, dz) + 2.0
    heading = math.degrees(math.atan2(dx, dz))
    mid = ((ax + bx) / 2, (az + bz) / 2)
    return solid(f"Bridge{i}", (mid[0], -0.5, mid[1]), [width, 1, length], world.bridge, rotation=[0, heading, 0],
                 walkable=True), mid, heading, (ax, az), (bx, bz)


def lerp(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


def level(world_number, level_number):
    world, plans = WORLDS[world_number]
    pads = plans[level_number - 1]
    rnd = random.Random(world_number * 100 + level_number)
    last = level_number == len(plans)
    enemies = sum(p.enemies() for p in pads)
    # The last level of world 1 opens world 2's list; every other opens the next level of its world.
    unlock = (2, 1) if (world_number == 1 and last) else (world_number, level_number + 1)
    width = 12 if world_number == 1 else 10

    course, extras = [], []
    for i, pad in enumerate(pads):
        course.append(pad_parts(i, pad, world, rnd))
        extras += enemies_on(i, pad, rnd)
        for k in range(pad.pickups if pad.enemies() else 0):
            extras.append({"template": "EnergyPickUp", "name": f"Energy{i}_{k}",
                           "position": r3((pad.x + rnd.uniform(-pad.side / 3, pad.side / 3), 0,
                                           pad.z + rnd.uniform(-pad.side / 3, 0)))})
    for i in range(len(pads) - 1):
        piece, mid, heading, start, end = bridge(i, pads[i], pads[i + 1], world, width)
        course.append(piece)
        # Rings over the bridge, a checkpoint where it lands.
        for k, t in enumerate((0.3, 0.7)):
            at = lerp(start, end, t)
            extras.append({"template": "LevelRing", "name": f"Ring{i}_{k}", "position": r3((at[0], 2.4, at[1])),
                           "rotation": r3([0, heading, 0])})
        gate = lerp(start, end, 0.96)
        extras.append({"template": "CheckpointGate", "name": f"Checkpoint{i}", "position": r3((gate[0], 0, gate[1])),
                       "rotation": r3([0, heading, 0])})

    extras += mission_hazards.placed(world_number, level_number, pads)

    xs = [p.x - p.side / 2 for p in pads] + [p.x + p.side / 2 for p in pads]
    zs = [p.z - p.side / 2 for p in pads] + [p.z + p.side / 2 for p in pads]
    extent = (min(xs), max(xs), min(zs), max(zs))
    centre = ((extent[0] + extent[1]) / 2, (extent[2] + extent[3]) / 2)
    span = (extent[1] - extent[0] + 120, extent[3] - extent[2] + 120)

    sun_rotation, intensity, colour = world.sun
    objects = [
        obj("Sun", (0, 0, 0), sun_rotation, [{"type": "SunLight", "intensity": intensity, "colour": list(colour),
                                               "shadowDistance": 70}]),
        {"name": "Sky", "components": [dict({"type": "Atmosphere"}, **world.sky)]},
        {"template": "ChaseCamera", "name": "Camera", "position": [0, 2.5, -26]},
        mission_kit.controller(enemies, *unlock),
        mission_kit.sounds(),
        mission_kit.music(),
        {"template": "EnemyObjectPools", "name": "ObjectPools"},
        obj("BikeStart", (pads[0].x, 0.75, pads[0].z - pads[0].side / 2 + 8), None),
        {"name": "Course", "children": course},
        {"name": "Along", "children": extras},
        fall_volume("FallVolume", (centre[0], DROP, centre[1]), [span[0], 4, span[1]]),
        obj("FarGround", (centre[0], -40, centre[1]), None, [shape("box", [span[0] + 300, 1, span[1] + 300],
                                                                   world.far_ground, castShadows=False)]),
        {"name": "Scenery", "children": world.scenery(rnd, extent)},
        {"name": "Skidmarks", "components": [
            {"type": "DynamicMesh"}, {"type": "Skidmarks"},
            {"type": "MeshView", "shape": "none", "castShadows": False,
             "materials": [{"colour": [0.05, 0.05, 0.06, 0.8], "blend": "alpha", "lit": False,
                            "receiveShadows": False}]}]},
    ]
    first_level = world_number == 1 and level_number == 1
    # On the how-to-play card the back key is its START, as the card is what is open.
    objects += mission_kit.interface((centre[0], 120, centre[1]),
                                     first_back=["HowToPlay/Dim/Card/Start"] if first_level else [])
    if first_level:
        objects += [mission_kit.start_text("DEFEAT EVERY ENEMY!"),
                    mission_kit.hint("Ride across the bridges: the enemies wait on the pads ahead."),
                    mission_kit.instruction_screen()]
    else:
        objects.append(mission_kit.start_text(f"{world.name.upper()} {level_number}: {enemies} ENEMIES"))
    about = (f"Mission level {level_number} of world {world_number} ({world.name}): {len(pads)} pads joined by "
             f"bridges, {enemies} enemies")
    return {"about": about, "objects": objects}, enemies
