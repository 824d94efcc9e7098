#!/usr/bin/env python3
"""Writes the point-run scenes, their templates and animations:

  assets/scenes/MainGame.json, Islands.json, GameMode.json
  assets/templates/ScoreRing.json, IslandOrb.json, PineTree.json, RoundTree.json,
                   RoadDash.json, KerbOrange.json, KerbWhite.json, MarkerPost.json,
                   Palm.json, BridgePost.json, MenuMusic.json
  assets/animations/ScorePopUp.json, IslandsScorePopUp.json

Run it again after changing a course here: python3 levels/courses/make_scenes.py
"""

import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(__file__))

from course_kit import (GROUND_Y, Ground, Path, along, box_collider, forward, group, hill, kicker, mat, meaning, obj,
                        pickup, pickup_burst, placed, r3, road, rock_rim, shape, shining)
import hud
import islands
import mode_menu

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


# --- writing ------------------------------------------------------------------

def compact(value, indent=0, width=118):
    """JSON with small objects and arrays on one line, larger ones opened up."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + compact(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + compact(v, indent + 2 + len(json.dumps(k)) + 2, width).lstrip()
             for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def asset_writer(note):
    """A function that writes one asset file under assets/ as compact JSON, with
    `note` (which script wrote it) added to its "about" text."""
    def write(relative, data):
        if "about" in data:
            data = dict(data, about=data["about"] + note)
        # OUTRIDER_ASSETS_OUT: somewhere else to write, so scripts/write-scenes --check can compare.
        path = os.path.join(os.environ.get("OUTRIDER_ASSETS_OUT", ASSETS), relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(compact(data) + "\n")
        print("wrote", os.path.relpath(path, ROOT))
    return write


write = asset_writer(" (written by levels/courses/make_scenes.py: change the course there)")


# --- shared scene pieces --------------------------------------------------------

def sun(rotation, intensity=0.9, colour=(1.0, 0.96, 0.88)):
    return obj("Sun", (0, 0, 0), rotation, [{"type": "SunLight", "intensity": intensity, "colour": list(colour),
                                              "shadowDistance": 70}])


def chase_camera():
    # Looked at from a little lower than the usual chase height, the whole bike
    # rides above the dashboard between the thumbs.
    return obj("MainCamera", (45, 8, 44), [12, 0, 0],
               [{"type": "Camera", "farClip": 700, "fieldOfView": 62}, {"type": "AudioListener"},
                {"type": "BikeCamera", "height1": 0.4, "height2": 0.5}], tag="MainCamera")


def skidmarks():
    return {"name": "Skidmarks", "components": [
        {"type": "DynamicMesh"}, {"type": "Skidmarks"},
        {"type": "MeshView", "shape": "none", "castShadows": False,
         "materials": [{"colour": [0.05, 0.05, 0.06, 0.8], "blend": "alpha", "lit": False, "receiveShadows": False}]}]}


def bike():
    # The timed-run reset point: game over parks the bike here, facing +z.
    # The bike brings its own dashboard; the point runs keep the top centre for
    # time and score, so it sits at the bottom, between the thumbs.
    return {"template": "Motorbike", "name": "Motorbike", "position": [45, 6, 50],
            "override": {"Dashboard/Panel:RectPlacement": {"anchor": "bottom", "position": [0, -12]}}}


def driving_hud():
    """The bike's touch controls, from the bike's own template."""
    return {"template": "DrivingHud", "name": "DrivingHud"}


def adverts():
    return {"name": "AdmobManager", "components": [{"type": "AdMobManager"}]}


# --- templates ----------------------------------------------------------------

def score_ring_template():
    glow = [1.0, 0.82, 0.16, 1]
    return {
        "name": "ScoreRing",
        # Taken rings hide and come back 75 s later, or with their lap; 1 s a
        # ring: see PickupComeBack.h.
        "components": [{"type": "ScorePoints", "timeToAdd": 1},
                       {"type": "BoxCollider", "isTrigger": True, "size": [4.6, 4.6, 1.6]},
                       {"type": "PickupComeBack", "comeBackSeconds": 75, "withLap": True,
                        "burst": "ScoreRing/Burst"}],
        "children": [
            obj("Ring", (0, 0, 0), [90, 0, 0],
                [shape("ring", [4.4, 1, 4.4], shining(glow, 0.9, doubleSided=True),
                       innerRatio=0.8, segments=32, castShadows=False), meaning("ring", 0.9)]),
            obj("Halo", (0, 0, 0), [90, 0, 0],
                [shape("ring", [5.4, 1, 5.4], mat(glow[:3] + [0.16], blend="additive", lit=False, doubleSided=True,
                                                  castShadows=False, receiveShadows=False),
                       innerRatio=0.62, segments=32, castShadows=False), meaning("ring")]),
            obj("Shadow", (0, -2.35, 0), None,
                [shape("cylinder", [1.6, 0.02, 1.6], mat([0, 0, 0, 0.25], blend="alpha", lit=False, castShadows=False,
                                                         receiveShadows=False), castShadows=False)]),
            pickup_burst(glow),
        ],
    }



def road_piece_templates():
    """Small pieces repeated along the road, each drawn the same everywhere."""
    return {
        "RoadDash": {"name": "RoadDash", "components": [shape("box", [0.35, 0.04, 3.5], LINE, castShadows=False)]},
        "KerbOrange": {"name": "KerbOrange", "components": [shape("box", [1.0, 0.14, 3.0], KERB_A, castShadows=False)]},
        "KerbWhite": {"name": "KerbWhite", "components": [shape("box", [1.0, 0.14, 3.0], KERB_B, castShadows=False)]},
        "MarkerPost": {"name": "MarkerPost",
                       "components": [shape("box", [0.25, 1.1, 0.25], mat([0.93, 0.93, 0.93, 1]), centre=[0, 0.55, 0])],
                       "children": [obj("Reflector", (0, 0.9, 0), None,
                                        [shape("box", [0.3, 0.25, 0.3], mat([0.98, 0.55, 0.12, 1], emission=[0.4, 0.2, 0]),
                                               castShadows=False)])]},
    }


def pine_template():
    return {"name": "PineTree",
            "components": [shape("cylinder", [0.5, 1.6, 0.5], mat([0.42, 0.3, 0.2, 1]), centre=[0, 0.8, 0], segments=6)],
            "children": [obj("Crown", (0, 1.2, 0), None,
                             [shape("cone", [3.2, 5.5, 3.2], mat([0.16, 0.42, 0.26, 1]), centre=[0, 2.75, 0],
                                    segments=7)])]}


def round_tree_template():
    return {"name": "RoundTree",
            "components": [shape("cylinder", [0.45, 2.2, 0.45], mat([0.45, 0.32, 0.22, 1]), centre=[0, 1.1, 0],
                                 segments=6)],
            "children": [obj("Crown", (0, 3.4, 0), None,
                             [shape("sphere", [3.6, 3.6, 3.6], mat([0.36, 0.58, 0.24, 1]), segments=8)])]}


# --- the timed run --------------------------------------------------------------

ASPHALT = mat([0.25, 0.26, 0.29, 1])
LINE = mat([0.95, 0.95, 0.92, 1], lit=False)
KERB_A = mat([0.98, 0.55, 0.12, 1])
KERB_B = mat([0.95, 0.95, 0.95, 1])
RAMP = mat([0.98, 0.66, 0.18, 1], pattern="chevrons", patternColour=[0.2, 0.2, 0.24, 1], patternCells=2)
HILL = mat([0.50, 0.62, 0.36, 1])
RIM_ROCK = [mat([0.55, 0.51, 0.47, 1]), mat([0.49, 0.47, 0.45, 1]), mat([0.60, 0.56, 0.49, 1])]
HILLS_AT = (-22, GROUND_Y, 82)
HILLS = {"type": "Terrain", "size": [720, 720], "cells": 72, "height": 26, "featureSize": 90, "seed": 7,
         "flatRadius": 175, "lowColour": [0.44, 0.62, 0.32, 1], "highColour": [0.66, 0.72, 0.44, 1]}


def timed_course():
    # A loop of four straights and four bends; the bike starts on the first
    # straight, 20 m past its start, heading +z.
    p = Path((45, GROUND_Y, 30), 0)
    p.straight(140).arc(35, -90).straight(100).arc(35, -90).straight(140).arc(35, -90).straight(100).arc(35, -90)
    return p


def course_height(path, hills, d):
    """Height above the ground of the ridden surface at distance d along the route."""
    for start, up, flat, down, rise in hills:
        if start <= d <= start + up:
            return rise * (d - start) / up
        if start + up <= d <= start + up + flat:
            return rise
        if start + up + flat <= d <= start + up + flat + down:
            return rise * (1 - (d - start - up - flat) / down)
    return 0.0


def main_game():
    path = timed_course()
    length = path.length()
    # Hills on the two cross straights: (start, up, flat, down, rise).
    b0 = 140 + 55
    d0 = 140 + 55 + 100 + 55 + 140 + 55
    hills = [(b0 + 12, 26, 22, 26, 3.0), (d0 + 12, 26, 22, 26, 3.0)]
    c0 = 140 + 55 + 100 + 55
    kickers = [(70, 9, 1.3), (c0 + 30, 10, 1.6), (c0 + 95, 10, 1.6)]

    objects = [
        sun([48, -35, 0]),
        {"name": "Sky", "components": [{"type": "Atmosphere", "fogStart": 90, "fogEnd": 420,
                                         "skyZenith": [0.22, 0.46, 0.82], "skyHorizon": [0.78, 0.86, 0.94]}]},
        chase_camera(),
        hud.controller("GameManager", with_time_line=True),
        adverts(),
        {"name": "Hills", "position": list(HILLS_AT), "components": [
            HILLS, {"type": "TerrainCollider", "followTerrain": True}]},
        # The hills end 360 m out from their middle; a wall of rock stands there.
        rock_rim("Rim", Ground(HILLS_AT, HILLS), random.Random(23), RIM_ROCK),
        road(path, 12, GROUND_Y + 0.02, ASPHALT),
    ]

    # Hills and jumps.
    humps = []
    for i, (start, up, flat, down, rise) in enumerate(hills):
        humps.append(hill(f"Hill{i}", path, start, up, flat, down, rise, 13, HILL, GROUND_Y))
    for i, (at, length_k, rise) in enumerate(kickers):
        humps.append(kicker(f"Jump{i}", path, at, length_k, rise, 8, RAMP, GROUND_Y))
    objects.append(group("Ramps", humps))

    # Rings: the first just off the start line, then every 24 m, high over the
    # jumps, on top of the hills.
    rings = []
    d, i = 26.0, 0
    jump_spots = [at + k + 7 for at, k, _ in kickers]
    while d < length - 12 and i < 40:
        lift = course_height(path, hills, d)
        near_jump = any(abs(d - j) < 12 for j in jump_spots)
        if near_jump:
            d = min(jump_spots, key=lambda j: abs(d - j))
            lift += 2.2
        rings.append(pickup("ScoreRing", f"Ring{i}", path, d, 2.45, GROUND_Y, extra_height=lift))
        d += 24.0
        i += 1
    objects.append(group("Rings", rings))

    objects.append(scenery(path, hills))
    objects += [skidmarks(), bike()]
    objects += [driving_hud(), hud.run_hud("GameManager", [0.98, 0.55, 0.12, 1], True),
                hud.game_over_canvas("GameManager", "TIME'S UP!", [0.98, 0.55, 0.12, 1]),
                hud.loading_canvas(), hud.run_back_key()]
    return {"about": "Timed point run: a loop over gentle hills with jumps; rings add 100 points and 5 seconds",
            "objects": objects}, len(rings)


def scenery(path, hills):
    rnd = random.Random(11)
    items = []
    length = path.length()
    # Marker posts close to the road every 10 m: they stream past at speed.
    for side in (-1, 1):
        items += along(path, 0, length, 10, side * 8.2,
                       lambda i, p, h, s=side: placed("MarkerPost", f"Post{'L' if s < 0 else 'R'}{i}",
                                                      (p[0], GROUND_Y, p[1]), h))
    # Rows of trees behind them.
    trees = []
    for side in (-1, 1):
        def make(i, p, h, s=side):
            kind = "PineTree" if (i + (s > 0)) % 3 else "RoundTree"
            scale = round(0.8 + rnd.random() * 0.6, 2)
            return {"template": kind, "name": f"Tree{'L' if s < 0 else 'R'}{i}",
                    "position": r3((p[0], GROUND_Y, p[1])), "rotation": [0, rnd.randint(0, 359), 0], "scale": scale}
        trees += along(path, 5, length, 16, side * (17 + rnd.random() * 3), make)
    # Woods out in the field, away from the road.
    for i in range(70):
        for _ in range(20):
            x = -22 + rnd.uniform(-170, 170)
            z = 82 + rnd.uniform(-170, 170)
            if min_distance(path, x, z) > 28:
                break
        trees.append({"template": "PineTree" if i % 2 else "RoundTree", "name": f"Wood{i}",
                      "position": r3((x, GROUND_Y, z)), "scale": round(1.0 + rnd.random() * 0.8, 2)})
    # Start gate over the first straight, chevron boards on the outside of each bend.
    gate = group("StartGate", [
        obj("PillarL", (-7.5, 3.5, 0), None, [shape("box", [0.8, 7, 0.8], mat([0.2, 0.22, 0.26, 1])),
                                              box_collider([0.8, 7, 0.8])]),
        obj("PillarR", (7.5, 3.5, 0), None, [shape("box", [0.8, 7, 0.8], mat([0.2, 0.22, 0.26, 1])),
                                             box_collider([0.8, 7, 0.8])]),
        obj("Banner", (0, 6.6, 0), None, [shape("box", [16, 1.6, 0.3],
                                                 mat([1, 1, 1, 1], pattern="checker", patternColour=[0.1, 0.1, 0.12, 1],
                                                     patternCells=8, textureScale=[4, 0.5]))]),
    ], position=(45, GROUND_Y, 40))
    boards = []
    corners = [(45, 170, 0), (-90 - 0, 205, -90), (-125, 30, 180), (10, -5, 90)]
    for i, (x, z, h) in enumerate(corners):
        f = forward(h)
        right = forward(h + 90)
        # Beyond the bend's start, on the outside (right of the heading before a left turn).
        for k in range(3):
            bx = x + f[0] * (18 + k * 5) + right[0] * 11
            bz = z + f[2] * (18 + k * 5) + right[2] * 11
            boards.append(obj(f"Chevron{i}_{k}", (bx, GROUND_Y + 1.4, bz), [0, h + 180, 0], [
                shape("box", [3.0, 1.6, 0.15], mat([0.98, 0.55, 0.12, 1], pattern="chevrons",
                                                     patternColour=[0.1, 0.1, 0.12, 1], patternCells=3))]))
    return group("Scenery", [group("Posts", items), group("Trees", trees), gate, group("Boards", boards)])


def min_distance(path, x, z):
    best = 1e9
    d = 0.0
    while d < path.length():
        px, pz, _ = path.point_at(d)
        best = min(best, math.hypot(px - x, pz - z))
        d += 6
    return best


def main():
    write("templates/ScoreRing.json", score_ring_template())
    write("templates/PineTree.json", pine_template())
    write("templates/RoundTree.json", round_tree_template())
    for name, template in road_piece_templates().items():
        write(f"templates/{name}.json", template)
    write("templates/IslandOrb.json", islands.orb_template())
    write("templates/Palm.json", islands.palm_template())
    write("templates/BridgePost.json", islands.bridge_post_template())
    write("animations/ScorePopUp.json", hud.popup_animation(True))
    write("animations/IslandsScorePopUp.json", hud.popup_animation(False))
    scene, rings = main_game()
    write("scenes/MainGame.json", scene)
    print("  rings:", rings)
    scene, orbs = islands.islands_scene(sys.modules[__name__])
    write("scenes/Islands.json", scene)
    print("  orbs:", orbs)
    write("templates/MenuMusic.json", mode_menu.music_template())
    write("scenes/GameMode.json", mode_menu.scene())


if __name__ == "__main__":
    main()
