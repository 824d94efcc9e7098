"""The training area "TrainingArea": a plateau of open ground with low
kerbs and a couple of ramps; practice targets (boards on posts and drums)
spawn round its middle and wander over the navigation mesh. No enemies and no
energy: the counter "Targets n/m" runs down, and a fall off the edge only puts
the bike back at the start."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "enemies", "lab"))

from course_kit import grounded_slope, mat, obj, shape  # noqa: E402
from mission_levels import solid  # noqa: E402
import arena_kit  # noqa: E402
import enemy_kit  # noqa: E402

GROUND = mat([0.52, 0.66, 0.42, 1], pattern="checker", patternColour=[0.49, 0.62, 0.39, 1], patternCells=20)
EDGE = mat([0.46, 0.38, 0.30, 1])
KERB = mat([0.80, 0.82, 0.86, 1], pattern="stripes", patternColour=[0.98, 0.55, 0.12, 1])
RAMP = mat([0.98, 0.66, 0.18, 1], pattern="chevrons", patternColour=[0.2, 0.2, 0.24, 1], patternCells=2)
TARGET = mat([0.98, 0.55, 0.12, 1])  # the hazard hue: what the player shoots
TARGET_LIGHT = mat([0.95, 0.95, 0.92, 1])
POST = mat([0.30, 0.32, 0.36, 1])
SIDE = 96  # m, the plateau's side
START = (0, 0.75, -30)


def target_template(name, speed_range, parts, radius, height):
    return {"name": name, "tag": "Enemy", "layer": enemy_kit.BODY_LAYER, "components": [
        {"type": "NavigationAgent", "angularSpeed": 240, "acceleration": 10, "radius": radius, "height": height},
        {"type": "RigidBody", "mass": 30, "isKinematic": True},
        {"type": "CapsuleCollider", "radius": radius, "height": height, "centre": [0, height / 2, 0]},
        {"type": "TargetTrainingObject", "minMoveSpeed": speed_range[0], "maxMoveSpeed": speed_range[1],
         "defeatParticles": f"{name}/DefeatBurst", "defeatSoundClips": f"{name}/DefeatSounds"}],
        "children": parts + [enemy_kit.defeat_burst(),
                             enemy_kit.clip_arrays("DefeatSounds", [("enemyDefeat1", 0.8), ("enemyDefeat2", 0.8)])]}


def board():
    """A round board on a post: rings of orange and white, facing both ways."""
    rings = [obj(f"Ring{i}", (0, 1.45, 0), [90, 0, 0],
                 [shape("cylinder", [d, 0.12 + 0.02 * i, d], TARGET if i % 2 == 0 else TARGET_LIGHT, segments=24)])
             for i, d in enumerate((1.5, 1.05, 0.6))]
    return target_template("PracticeBoard", (2.5, 5.0), [
        obj("Post", (0, 0.4, 0), None, [shape("box", [0.18, 0.8, 0.18], POST)]),
        obj("Foot", (0, 0.05, 0), None, [shape("box", [0.9, 0.1, 0.9], POST)])] + rings, 0.7, 2.2)


def drum():
    """A striped drum: slower, lower, a wider mark."""
    return target_template("PracticeDrum", (2.0, 3.5), [
        obj("Body", (0, 0.6, 0), None, [shape("cylinder", [1.2, 1.2, 1.2], TARGET, segments=20)]),
        obj("Band", (0, 0.6, 0), None, [shape("cylinder", [1.24, 0.3, 1.24], TARGET_LIGHT, segments=20)])], 0.6, 1.3)


def templates():
    return {"PracticeBoard": board(), "PracticeDrum": drum()}


def ground():
    h = SIDE / 2
    parts = [solid("Ground", (0, -0.5, 0), [SIDE, 1, SIDE], GROUND, walkable=True),
             # The rock under the plateau: the edge reads as a drop.
             obj("Body", (0, -6, 0), None, [shape("box", [SIDE - 2, 10, SIDE - 2], EDGE)])]
    for i, (x, z, yaw) in enumerate(((-h + 10, h - 1, 0), (h - 10, h - 1, 0), (-h + 1, 0, 90), (h - 1, 10, 90))):
        parts.append(solid(f"Kerb{i}", (x, 0.4, z), [18, 0.8, 1], KERB, rotation=[0, yaw, 0]))
    for i, (x, z, yaw) in enumerate(((-24, 14, 30), (26, -6, -60))):
        centre, size, _ = grounded_slope((x, 0.75, z), [6, 0.4, 8], [-11, yaw, 0])
        parts.append(solid(f"Ramp{i}", centre, size, RAMP, rotation=[-11, yaw, 0], walkable=True))
    return parts


def scene():
    objects = arena_kit.setting([46, -24, 0], 1.0, (1.0, 0.95, 0.85),
                                {"fogStart": 120, "fogEnd": 460, "skyZenith": [0.32, 0.56, 0.86],
                                 "skyHorizon": [0.90, 0.90, 0.84]}, (START[0], 2.5, START[2] - 8)) + [
        arena_kit.training_controller(),
        obj("BikeStart", START, None),
        obj("TargetSpawner", (0, 0, 8), None, [{"type": "TrainingObjectSpawner", "maxSpawnRadius": 14,
                                                "trainingObjectTemplates": ["PracticeBoard", "PracticeDrum"]}]),
        {"name": "Ground", "children": ground()},
        obj("FallVolume", (0, -14, 0), None, [{"type": "FallTriggerTrainingArea"},
                                             {"type": "BoxCollider", "isTrigger": True, "size": [400, 4, 400]}]),
        obj("FarGround", (0, -40, 0), None, [shape("box", [800, 1, 800], mat([0.36, 0.50, 0.32, 1]),
                                                   castShadows=False)]),
    ] + arena_kit.interface("Training", with_game_over=False)
    return {"about": "Training area: wandering practice targets on an open plateau; nothing to lose",
            "objects": objects}
