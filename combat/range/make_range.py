#!/usr/bin/env python3
"""Writes the weapon range and the combat content every armed scene uses:

  assets/scenes/WeaponRange.json
  assets/templates/Missile.json, Bullet.json, MissileExplosion.json, HitSparks.json,
                   SurfaceImpact.json, InvincibilityHitParticles.json, PlayerHitSpark.json,
                   EnergyPickUp.json, CombatHud.json, RangeBox.json, RangePost.json, LooseCrate.json
  assets/animations/EnergyBar.json

Run it again after changing something here: python3 combat/range/make_range.py
(the bike's weapon children live in assets/templates/Motorbike.json itself).
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "levels", "courses"))

import combat_kit as kit
from course_kit import box_collider, group, mat, obj, shape
from make_scenes import asset_writer
from ui_kit import DIM, ORANGE, PANEL, WHITE, YELLOW, element, image, label



write = asset_writer(" (written by combat/range/make_range.py: change the range there)")


# --- targets -------------------------------------------------------------------

ENEMY = [0.98, 0.55, 0.12, 1]      # enemies and hazards: orange
ENEMY_DARK = [0.62, 0.3, 0.06, 1]
CRATE = [0.66, 0.52, 0.34, 1]


def debris(colour, count=26):
    return kit.burst(count, duration=2, shape="sphere", shapeRadius=0.5, lifetime=[0.8, 1.4], speed=[4, 8],
                     size=[0.18, 0.34], gravity=1.3, startColour=colour, endColour=colour[:3] + [0], blend="alpha")


def range_box_template():
    return {
        "name": "RangeBox", "tag": "Enemy",
        "components": [{"type": "RangeTarget", "maxHealth": 60, "model": "RangeBox/Model",
                        "breakParticles": "RangeBox/Debris"},
                       box_collider([1.6, 1.6, 1.6])],
        "children": [
            obj("Model", (0, 0, 0), None, [shape("box", [1.6, 1.6, 1.6], mat(ENEMY))], children=[
                obj("Target", (0, 0, -0.81), [90, 0, 0], [shape("ring", [1.1, 1, 1.1], mat(WHITE, lit=False),
                                                                innerRatio=0.55, segments=24)]),
                obj("Bull", (0, 0, -0.815), [90, 0, 0], [shape("cylinder", [0.4, 0.01, 0.4], mat(ENEMY_DARK),
                                                              segments=16)]),
            ]),
            obj("Debris", (0, 0, 0), None, [debris(ENEMY)]),
        ],
    }


def range_post_template():
    return {
        "name": "RangePost", "tag": "Enemy",
        "components": [{"type": "RangeTarget", "maxHealth": 30, "model": "RangePost/Model",
                        "breakParticles": "RangePost/Debris"},
                       {"type": "BoxCollider", "size": [0.35, 2.2, 0.35], "centre": [0, 1.1, 0]}],
        "children": [
            obj("Model", (0, 1.1, 0), None, [shape("cylinder", [0.35, 2.2, 0.35], mat(ENEMY), segments=8)], children=[
                obj("Stripe", (0, 0.5, 0), None, [shape("cylinder", [0.37, 0.25, 0.37], mat(WHITE), segments=8)]),
            ]),
            obj("Debris", (0, 1.1, 0), None, [debris(ENEMY, 14)]),
        ],
    }


def loose_crate_template():
    """Not a target: a loose body the blasts throw about."""
    return {
        "name": "LooseCrate",
        "components": [{"type": "RigidBody", "mass": 15, "angularDrag": 0.3}, box_collider([0.9, 0.9, 0.9]),
                       shape("box", [0.9, 0.9, 0.9], mat(CRATE))],
        "children": [obj("Band", (0, 0, 0), None, [shape("box", [0.94, 0.18, 0.94], mat([0.45, 0.34, 0.2, 1]))])],
    }


# --- the scene -----------------------------------------------------------------

def controller():
    return {"name": "GameController", "tag": "GameController", "components": [
        {"type": "WeaponRangeManager", "sounds": "GameController", "gameOverPanel": "RangeHud/OutOfEnergy",
         "targetsBrokenText": "RangeHud/Broken/Value"},
        {"type": "EnergyManager", "energyBarFill": "CombatHud/EnergyBar/Track/Fill"},
        {"type": "Sounds", "energyPickUpSound": "GameController/PickUpSound", "damageSound": "GameController/HitSound",
         "damageSoundClips": ["damageHit1", "damageHit2"]},
    ], "children": [
        {"name": "PickUpSound", "components": [{"type": "AudioSource", "clip": "energyPickUp", "volume": 0.8}]},
        {"name": "HitSound", "components": [{"type": "AudioSource", "clip": "damageHit1", "volume": 0.9}]},
    ]}


def range_hud():
    broken = element("Broken", "topLeft", (140, 96), (200, 78),
                     [image(PANEL, cornerRadius=14, outlineColour=ENEMY[:3] + [0.9], outlineThickness=3)], [
                         label("Caption", "TARGETS", 20, anchor="top", position=(0, 6), box=(190, 24), colour=ENEMY,
                               bold=True),
                         label("Value", "0", 40, anchor="bottom", position=(0, -4), box=(190, 46), bold=True),
                     ])
    keys = label("Keys", "Keys: J gun, K missiles, L spread", 22, anchor="top", position=(0, 14),
                 box=(420, 30), colour=[1, 1, 1, 0.8])
    over = element("OutOfEnergy", "stretch", (0, 0), (0, 0), [image(DIM)], [
        element("Card", "centre", (0, 0), (560, 200), [image(PANEL, cornerRadius=28, outlineColour=YELLOW,
                                                             outlineThickness=4)], [
            label("Title", "OUT OF ENERGY", 56, anchor="top", position=(0, 34), box=(540, 70), colour=YELLOW,
                  bold=True),
            label("Line", "The range starts again...", 28, anchor="bottom", position=(0, -34), box=(540, 40)),
        ]),
    ], active=False)
    return {"name": "RangeHud", "components": [{"type": "Canvas", "sortOrder": 2}], "children": [broken, keys, over]}


def ground():
    grass = mat([0.44, 0.58, 0.36, 1])
    pad = mat([0.52, 0.53, 0.55, 1], pattern="stripes", patternColour=[0.47, 0.48, 0.5, 1], textureScale=[1, 12])
    return group("Ground", [
        obj("Field", (0, -0.5, 40), None, [box_collider([300, 1, 300]), shape("box", [300, 1, 300], grass)]),
        obj("Lane", (0, 0.005, 40), None, [shape("plane", [30, 1, 100], pad, castShadows=False)]),
        obj("Line", (0, 0.01, 20), None, [shape("plane", [30, 1, 0.3], mat(WHITE, lit=False), castShadows=False)]),
    ] + rim())


def rim():
    """A low wall round the field, so the bike never leaves the world."""
    wall = mat([0.6, 0.61, 0.64, 1])
    sides = [("North", (0, 0.75, 189), (300, 1.5, 2)), ("South", (0, 0.75, -109), (300, 1.5, 2)),
             ("East", (149, 0.75, 40), (2, 1.5, 300)), ("West", (-149, 0.75, 40), (2, 1.5, 300))]
    return [obj(f"Rim{name}", at, None, [box_collider(size), shape("box", size, wall)]) for name, at, size in sides]


def targets():
    boxes = [{"template": "RangeBox", "name": f"Box{i}", "position": [x, 0.8, 30]} for i, x in
             enumerate((-8, -4, 0, 4, 8))]
    posts = [{"template": "RangePost", "name": f"Post{i}", "position": [-7 + 2 * i, 0, 44]} for i in range(8)]
    movers = [{"template": "RangeBox", "name": f"Mover{i}", "position": [-8 if i == 0 else 8, 0.8, 58 + 8 * i],
               "components": [{"type": "TargetMover", "travel": [16 if i == 0 else -16, 0, 0], "period": 5 + i}]}
              for i in range(2)]
    # Piles behind the middle box and beside the outer ones: a blast on the box throws them.
    pile = [(-1, 0.45), (0, 0.45), (1, 0.45), (-0.5, 1.35), (0.5, 1.35), (0, 2.25)]
    spots = [(x, y, 32.5) for x, y in pile] + [(-10.5, 0.45, 31), (10.5, 0.45, 31)]
    crates = [{"template": "LooseCrate", "name": f"Crate{i}", "position": list(p)} for i, p in enumerate(spots)]
    backstop = obj("Backstop", (0, 2, 84), None, [box_collider([40, 4, 0.1]),
                                                  shape("box", [40, 4, 0.1], mat([0.7, 0.72, 0.76, 1]))])
    return [group("Boxes", boxes), group("Posts", posts), group("Movers", movers), group("Crates", crates), backstop]


def pickups_and_hazard():
    """Straight ahead of the start: an energy cell (refused while the bar is full), the
    hazard pad, then a second cell; two more cells in the left lane."""
    spots = [(0, 6), (0, 21), (-13, 10), (-13, 20)]
    cells = [{"template": "EnergyPickUp", "name": f"Energy{i}", "position": [x, 0, z]} for i, (x, z) in enumerate(spots)]
    stripes = mat(ENEMY, pattern="chevrons", patternColour=[0.12, 0.12, 0.14, 1], patternCells=3)
    hazard = obj("HazardPad", (0, 0, 13), None, [
        {"type": "RangeHazard"}, {"type": "BoxCollider", "isTrigger": True, "size": [6, 2, 5], "centre": [0, 1, 0]},
    ], children=[
        obj("Plate", (0, 0.02, 0), None, [shape("box", [6, 0.04, 5], stripes, castShadows=False)]),
        obj("Sparks", (0, 0.1, 0), [-90, 0, 0], [kit.emitter(
            playOnCreate=True, looping=True, duration=1, emissionRate=30, coneAngle=30, shape="sphere",
            shapeRadius=2.5, lifetime=[0.4, 0.8], speed=[1, 3], size=[0.1, 0.18], gravity=0.4,
            startColour=[1, 0.7, 0.2, 1], endColour=[1, 0.4, 0.1, 0])]),
    ], layer=kit.PICKUP_LAYER)
    return [group("PickUps", cells), hazard]


def scene():
    objects = [
        obj("Sun", (0, 0, 0), [50, -30, 0], [{"type": "SunLight", "intensity": 0.95, "shadowDistance": 80}]),
        {"name": "Sky", "components": [{"type": "Atmosphere", "fogStart": 90, "fogEnd": 400,
                                         "skyZenith": [0.22, 0.46, 0.82], "skyHorizon": [0.8, 0.87, 0.94]}]},
        obj("MainCamera", (0, 3, -6), [12, 0, 0], [{"type": "Camera", "farClip": 500, "fieldOfView": 62},
                                                   {"type": "AudioListener"}, {"type": "BikeCamera"}],
            tag="MainCamera"),
        controller(),
        ground(),
    ] + targets() + pickups_and_hazard() + [
        # The dashboard sits between the thumbs, so the top of the screen shows the targets.
        {"template": "Motorbike", "name": "Motorbike", "position": [0, 0.75, 0],
         "override": {"Dashboard/Panel:RectPlacement": {"anchor": "bottom", "position": [0, -12]}}},
        {"template": "DrivingHud", "name": "DrivingHud"},
        {"template": "CombatHud", "name": "CombatHud"},
        range_hud(),
    ]
    return {"about": "Weapon range: targets that break, posts, moving targets, loose crates, energy and a hazard pad",
            "objects": objects}


def main():
    for name, template in kit.templates().items():
        write(f"templates/{name}.json", template)
    write("templates/RangeBox.json", range_box_template())
    write("templates/RangePost.json", range_post_template())
    write("templates/LooseCrate.json", loose_crate_template())
    write("animations/EnergyBar.json", kit.energy_bar_animation())
    write("scenes/WeaponRange.json", scene())


if __name__ == "__main__":
    main()
