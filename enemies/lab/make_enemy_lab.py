#!/usr/bin/env python3
"""Writes the enemies' templates and animations and the "EnemyLab" scene:

  assets/templates/RangedEnemy.json, PatrolEnemy.json, MeleeEnemy.json, MeleeEnemyAvoiding.json,
                   EnemyProjectile.json, EnemyObjectPools.json, EnemySoundSource.json,
                   LightningStream.json, DamageZone.json, PushPlatform.json, SceneryTurret.json, SceneryShip.json
  assets/animations/RangedEnemy.json, MeleeEnemy.json, HealthBar.json,
                    LightningStream.json, DamageZone.json, SceneryTurret.json, SceneryShip.json
  assets/scenes/EnemyLab.json

Run it again after changing an enemy or the lab here: python3 enemies/lab/make_enemy_lab.py
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "levels", "courses"))

import enemy_kit  # noqa: E402
import hazard_kit  # noqa: E402
from course_kit import mat, obj, shape  # noqa: E402
from hud import counter  # noqa: E402
from make_scenes import asset_writer, skidmarks, sun  # noqa: E402
from ui_kit import BLUE, DIM, ORANGE, PANEL, YELLOW, binding, button, element, image, label  # noqa: E402

FLOOR = mat([0.46, 0.48, 0.5, 1], pattern="checker", patternColour=[0.42, 0.44, 0.46, 1], patternCells=24)
WALL = mat([0.62, 0.64, 0.68, 1])
COVER = mat([0.34, 0.37, 0.42, 1], pattern="stripes", patternColour=[0.3, 0.33, 0.38, 1])
CRATE = mat([0.55, 0.43, 0.3, 1], pattern="checker", patternColour=[0.5, 0.39, 0.27, 1], patternCells=2)
RAMP = mat([0.98, 0.66, 0.18, 1], pattern="chevrons", patternColour=[0.2, 0.2, 0.24, 1], patternCells=2)
HALF = 45  # the floor runs from -45 to 45 m on x and z


write = asset_writer(" (written by enemies/lab/make_enemy_lab.py: change the lab there)")


def solid(name, position, size, material, rotation=None, walkable=False):
    """Drawn, solid to the bike, and on the navigation mesh as ground or as an obstacle."""
    nav = {"type": "NavigationSurface", "size": list(size)}
    if not walkable:
        nav["obstacle"] = True
    return obj(name, position, rotation, [shape("box", size, material), {"type": "BoxCollider", "size": list(size)},
                                          nav])


def arena():
    parts = [solid("Floor", (0, -0.5, 0), [2 * HALF, 1, 2 * HALF], FLOOR, walkable=True)]
    for name, pos, size in (("WallNorth", (0, 1.5, HALF + 0.5), [2 * HALF + 2, 3, 1]),
                            ("WallSouth", (0, 1.5, -HALF - 0.5), [2 * HALF + 2, 3, 1]),
                            ("WallEast", (HALF + 0.5, 1.5, 0), [1, 3, 2 * HALF]),
                            ("WallWest", (-HALF - 0.5, 1.5, 0), [1, 3, 2 * HALF])):
        parts.append(solid(name, pos, size, WALL))
    # Cover: walls to hide behind from the ranged enemies, crates, a ramp to jump.
    for i, (pos, size, turn) in enumerate((((-9, 1.25, 4), [8, 2.5, 0.8], 0), ((10, 1.25, 6), [7, 2.5, 0.8], 20),
                                           ((0, 1.25, 30), [10, 2.5, 0.8], 0), ((-22, 1.25, 18), [0.8, 2.5, 9], 0))):
        parts.append(solid(f"Cover{i}", pos, size, COVER, rotation=[0, turn, 0]))
    for i, (x, z, s) in enumerate(((-16, -6, 1.6), (-14.5, -6.4, 1.2), (18, -12, 1.8), (22, 14, 1.5), (-6, 22, 1.4),
                                   (26, 30, 2.0))):
        parts.append(solid(f"Crate{i}", (x, s / 2, z), [s, s, s], CRATE, rotation=[0, 17 * i, 0]))
    parts.append(solid("Ramp", (-24, 0.9, -20), [6, 0.4, 9], RAMP, rotation=[-12, 90, 0], walkable=True))
    return {"name": "Arena", "children": parts}


def spawner(name, position, templates, count, radii, facing=0):
    return obj(name, position, [0, facing, 0], [{"type": "EnemySpawner", "numberOfEnemies": count,
                                                 "enemyTemplates": templates, "minSpawnRadius": radii[0],
                                                 "maxSpawnRadius": radii[1]}])


def controller(enemies):
    return {"name": "GameController", "tag": "GameController", "components": [
        {"type": "EnemyLabManager", "numberOfEnemies": enemies, "enemyCounterText": "LabHud/Enemies/Value",
         "levelCompletePanel": "LabPanels/Clear", "gameOverPanel": "LabPanels/OutOfEnergy", "sounds": "Sounds"},
        {"type": "EnergyManager", "energyBarFill": "CombatHud/EnergyBar/Track/Fill"}]}


def lab_hud():
    return {"name": "LabHud", "components": [{"type": "Canvas"}], "children": [counter("Enemies", "ENEMIES", "0", 0, ORANGE)]}


def panel(name, title, line, accent):
    card = element("Card", "centre", (0, -10), (600, 360),
                   [image(PANEL, cornerRadius=28, outlineColour=list(accent[:3]) + [1], outlineThickness=4)], [
                       label("Title", title, 58, anchor="top", position=(0, 30), box=(560, 70), colour=accent,
                             bold=True),
                       label("Line", line, 30, anchor="top", position=(0, 112), box=(560, 44)),
                       button("Restart", "bottom", (0, -34), (260, 130), BLUE,
                              [binding("GameController", "EnemyLabManager", "RestartLab")], caption="RESTART",
                              icon="restart", icon_size=56)])
    return {"name": name, "active": False, "children": [element("Dim", "stretch", (0, 0), (0, 0), [image(DIM)],
                                                                [card])]}


def lab_panels():
    return {"name": "LabPanels", "components": [{"type": "Canvas", "sortOrder": 10}], "children": [
        panel("Clear", "LAB CLEAR!", "Every enemy is down.", YELLOW),
        panel("OutOfEnergy", "OUT OF ENERGY", "The enemies got you.", ORANGE)]}


def scene():
    ranged, melee = 3, 2
    objects = [
        sun([50, -35, 0]),
        {"name": "Sky", "components": [{"type": "Atmosphere", "fogStart": 70, "fogEnd": 260}]},
        {"template": "ChaseCamera", "name": "Camera"},
        controller(ranged + melee),
        enemy_kit.level_sounds(),
        {"template": "EnemyObjectPools", "name": "ObjectPools"},
        arena(),
        spawner("RangedSpawner", (0, 0, 16), ["RangedEnemy"], ranged, (3, 8), facing=180),
        spawner("MeleeSpawner", (-12, 0, -12), ["MeleeEnemy", "MeleeEnemyAvoiding"], melee, (2, 4), facing=120),
        skidmarks(),
        # The lab keeps the top centre for the enemy counter; the dashboard sits between the thumbs.
        {"template": "Motorbike", "name": "Motorbike", "position": [0, 0.75, -24],
         "override": {"Dashboard/Panel:RectPlacement": {"anchor": "bottom", "position": [0, -12]}}},
        {"template": "DrivingHud", "name": "DrivingHud"},
        {"template": "CombatHud", "name": "CombatHud"},
        lab_hud(),
        lab_panels(),
    ]
    return {"about": "Enemy lab: an arena with cover, three ranged and two melee enemies against the bike",
            "objects": objects}


def main():
    for kit in (enemy_kit, hazard_kit):
        for name, data in kit.templates().items():
            write(f"templates/{name}.json", data)
        for name, data in kit.animations().items():
            write(f"animations/{name}.json", data)
    write("scenes/EnemyLab.json", scene())


if __name__ == "__main__":
    main()
