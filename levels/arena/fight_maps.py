"""The two fight arenas. "FightMap" (Sun Bowl) is an open round floor inside
banked walls, with jump ramps and pillars to circle: fights in the open.
"FightMap2" (Rail Yard) is a walled yard: corridors between long walls on
the west, an open court in the middle and a raised deck with a ramp in the
north-east: fights round corners and up a level. Each map keeps a plan of its
pieces, drawn as the picture on its card in the map screen."""

import math

from course_kit import mat, obj, r3, shape
from mission_kit import fall_volume
from mission_levels import solid
import arena_kit

FLOOR = {"Bowl": mat([0.80, 0.70, 0.52, 1], pattern="checker", patternColour=[0.76, 0.66, 0.48, 1], patternCells=16),
         "Yard": mat([0.56, 0.58, 0.62, 1], pattern="checker", patternColour=[0.52, 0.54, 0.58, 1], patternCells=18)}
WALL = mat([0.42, 0.46, 0.52, 1], pattern="stripes", patternColour=[0.38, 0.42, 0.48, 1])
BANK = mat([0.66, 0.50, 0.36, 1], pattern="stripes", patternColour=[0.60, 0.45, 0.32, 1])
PILLAR = mat([0.62, 0.58, 0.54, 1])
RAMP = mat([0.98, 0.66, 0.18, 1], pattern="chevrons", patternColour=[0.2, 0.2, 0.24, 1], patternCells=2)
DECK = mat([0.30, 0.50, 0.62, 1], pattern="checker", patternColour=[0.27, 0.46, 0.58, 1], patternCells=6)
CRATE = mat([0.55, 0.43, 0.3, 1], pattern="checker", patternColour=[0.5, 0.39, 0.27, 1], patternCells=2)
# Plan colours: floor, banks, walls and cover, ramps and deck, spawn rings, the bike's start.
PLAN = {"floor": [0.30, 0.33, 0.38, 1], "bank": [0.55, 0.42, 0.32, 1], "wall": [0.80, 0.83, 0.88, 1], "ramp": [1.0, 0.66, 0.18, 1],
        "deck": [0.35, 0.62, 0.80, 1], "spawn": [0.98, 0.45, 0.12, 0.9], "start": [0.16, 0.52, 0.95, 1]}


class Map:
    def __init__(self):
        self.parts, self.plan = [], []

    def add(self, kind, name, centre, size, material, rotation=None, walkable=False):
        self.parts.append(solid(name, centre, size, material, rotation=rotation, walkable=walkable))
        yaw = (rotation or [0, 0, 0])[1] % 180
        w, d = (size[2], size[0]) if 45 < yaw < 135 else (size[0], size[2])
        self.plan.append((kind, centre[0], centre[2], w, d))


def bowl():
    m = Map()
    m.add("floor", "Floor", (0, -0.5, 0), [104, 1, 104], FLOOR["Bowl"], walkable=True)
    # Banked rim: the bike rides up and comes back in; walls behind keep it in.
    for i, (x, z, yaw) in enumerate(((0, 47, 0), (0, -47, 180), (47, 0, 90), (-47, 0, 270))):
        m.add("bank", f"Bank{i}", (x, 1.6, z), [104, 0.8, 12], BANK, rotation=[-24, yaw, 0])
        across = [112, 6, 1] if yaw in (0, 180) else [1, 6, 112]
        m.add("wall", f"Wall{i}", (x * 54 / 47, 3, z * 54 / 47), across, WALL)
    for i in range(8):
        a = math.radians(22.5 + 45 * i)
        r = 20 if i % 2 else 30
        m.add("wall", f"Pillar{i}", (round(r * math.sin(a), 2), 3, round(r * math.cos(a), 2)), [2.6, 6, 2.6], PILLAR)
    for i, (x, z, yaw) in enumerate(((0, 12, 0), (12, 0, 90), (0, -12, 180), (-12, 0, 270))):
        m.add("ramp", f"Ramp{i}", (x, 0.75, z), [6, 0.4, 8], RAMP, rotation=[-11, yaw, 0], walkable=True)
    spawns = [(-28, 28), (28, 28), (28, -14), (-28, -14)]
    start = (0, -34)
    return m, spawns, start, [(-16, -30), (16, -30), (34, 8), (-34, 8)]


def yard():
    m = Map()
    m.add("floor", "Floor", (0, -0.5, 0), [96, 1, 96], FLOOR["Yard"], walkable=True)
    for i, (x, z, size) in enumerate(((0, 48, [97, 5, 1]), (0, -48, [97, 5, 1]), (48, 0, [1, 5, 97]),
                                      (-48, 0, [1, 5, 97]))):
        m.add("wall", f"Wall{i}", (x, 2.5, z), size, WALL)
    # Corridors on the west: long walls with gaps at alternate ends.
    for i, (x, z, length) in enumerate(((-22, 6, 62), (-32, -6, 62), (-40, 6, 62))):
        m.add("wall", f"Corridor{i}", (x, 1.75, z), [1, 3.5, length], WALL)
    # The raised deck in the north-east, its ramp running down to the court.
    m.add("deck", "Deck", (26, 1.25, 30), [28, 2.5, 24], DECK, walkable=True)
    slope = math.degrees(math.atan2(2.5, 12))
    m.add("ramp", "DeckRamp", (18, 1.25, 12.1), [8, 0.4, 12.6], RAMP, rotation=[-slope, 0, 0], walkable=True)
    for i, (x, z) in enumerate(((8, 6), (30, -8), (36, -30), (-6, -32), (6, 28))):
        m.add("wall", f"Crate{i}", (x, 0.8, z), [1.6, 1.6, 1.6], CRATE, rotation=[0, 20 * i, 0])
    m.add("wall", "Barrier0", (-6, 1, 4), [10, 2, 0.8], WALL, rotation=[0, 30, 0])
    m.add("wall", "Barrier1", (28, 1, 4), [12, 2, 0.8], WALL)
    spawns = [(-32, 30), (26, 30), (28, -30), (-6, 34)]
    start = (6, -28)
    return m, spawns, start, [(-2, -22), (14, -22), (0, -12), (12, -12), (-36, 24), (40, 18)]


MAPS = {
    "FightMap": ("SUN BOWL", "Banked rim, ramps and pillars", bowl,
                 ([50, -40, 0], 1.0, (1.0, 0.92, 0.8)),
                 {"fogStart": 110, "fogEnd": 420, "skyZenith": [0.30, 0.52, 0.82], "skyHorizon": [0.96, 0.82, 0.62]},
                 mat([0.76, 0.56, 0.38, 1])),
    "FightMap2": ("RAIL YARD", "Walls, corridors and a raised deck", yard,
                  ([36, 130, 0], 0.85, (0.85, 0.9, 1.0)),
                  {"fogStart": 90, "fogEnd": 360, "skyZenith": [0.18, 0.26, 0.44], "skyHorizon": [0.66, 0.72, 0.80]},
                  mat([0.32, 0.36, 0.30, 1])),
}


def plan_of(name):
    """The map seen from above, with its spawn rings and the bike's start: (kind, x, z, w, d) in metres."""
    build = MAPS[name][2]
    m, spawns, start, _ = build()
    return (m.plan + [("spawn", x, z, 20, 20) for x, z in spawns] + [("start", start[0], start[1], 5, 5)])


def spawn_height(m, x, z):
    """On the deck when the point is over it."""
    for kind, px, pz, w, d in m.plan:
        if kind == "deck" and abs(x - px) < w / 2 and abs(z - pz) < d / 2:
            return 2.5
    return 0.0


def scene(name):
    title, line, build, sun, sky, far = MAPS[name]
    m, spawns, start, pickups = build()
    spawn_points = [obj(f"Point{i}", (x, spawn_height(m, x, z), z), [0, 180, 0]) for i, (x, z) in enumerate(spawns)]
    spawner = {"name": "Spawner", "components": [
        {"type": "EnemySpawnerFightMode", "enemyTemplates": ["RangedEnemy", "MeleeEnemy", "MeleeEnemyAvoiding"],
         "maxSpawnRadius": 8, "spawnPoints": [f"Spawner/Point{i}" for i in range(len(spawns))]}],
        "children": spawn_points}
    energy = [{"template": "EnergyPickUp", "name": f"Energy{i}", "position": r3((x, 0, z))}
              for i, (x, z) in enumerate(pickups)]
    sun_rotation, intensity, colour = sun
    objects = arena_kit.setting(sun_rotation, intensity, colour, sky, (start[0], 2.5, start[1] - 8)) + [
        arena_kit.fight_controller(),
        obj("BikeStart", (start[0], 0.75, start[1]), None),
        spawner,
        {"name": "Arena", "children": m.parts},
        {"name": "Pickups", "children": energy},
        fall_volume("FallVolume", (0, -14, 0), [300, 4, 300]),
        obj("FarGround", (0, -40, 0), None, [shape("box", [700, 1, 700], far, castShadows=False)]),
    ] + arena_kit.interface("Arena", with_game_over=True, pop_up_at=(0, 120, 0))
    return {"about": f"Fight arena {title.title()}: {line.lower()}; the enemy count chosen on the enemy-number screen",
            "objects": objects}
