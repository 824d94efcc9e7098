"""Pieces every transport level is built from: the cargo crate, the drop
zone, the guiding arrow, the HUD, the two panels, the bike with its carrier
and the level's controller. Levels are laid out on flat ground at y = 0 (the
bike's wheels sit on it), fenced in so the bike never leaves the place.

World axes: +y up, +z forward, +x right; headings are yaw degrees (0 = +z)."""

import os
import runpy

from course_kit import box_collider, group, mat, meaning, obj, r3, shape, shining
from ui_kit import (BLUE, DIM, ORANGE, PANEL, YELLOW, binding, button, element, image, label)
import hud


def _point_run_scenes():
    """The point runs' script (it shares its file name with ours): its writer
    and the scene pieces every level has."""
    return runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "courses", "make_scenes.py"),
                          run_name="point_run_scenes")


POINT_RUNS = _point_run_scenes()
asset_writer, compact, sun, skidmarks, adverts, chase_camera = (
    POINT_RUNS[name] for name in ("asset_writer", "compact", "sun", "skidmarks", "adverts", "chase_camera"))

# Waiting cargo is marked red and the open destination green, as players of
# the mode expect (the colour-safe palette makes them orange and sky blue);
# the two markers also differ in shape (a down arrow over a crate, a hovering
# ring over a zone), so nobody has to tell them by colour.
CARGO_RED = [0.92, 0.18, 0.14, 1]
ZONE_GREEN = [0.16, 0.80, 0.36, 1]
DELIVERED_BLUE = [0.16, 0.52, 0.95, 1]
CARGO_GLOW, PAD_GLOW, ZONE_RING_GLOW = 0.5, 0.45, 0.55
CRATE = mat([0.86, 0.58, 0.26, 1], pattern="stripes", patternColour=[0.66, 0.42, 0.18, 1], patternCells=4)
STRAP = mat([0.25, 0.22, 0.2, 1])
CRATE_SIZE = 0.55
# Where the crate's middle sits when it lies on the ground.
CRATE_LIFT = CRATE_SIZE / 2


# --- templates ----------------------------------------------------------------

def crate_template():
    marker = obj("Marker", (0, 2.3, 0), None, [], [
        obj("Head", (0, 0, 0), [180, 0, 0],
            [shape("cone", [0.9, 1.0, 0.9], shining(CARGO_RED, CARGO_GLOW), segments=12, castShadows=False),
             meaning("cargo", CARGO_GLOW)]),
        obj("Shaft", (0, 0.8, 0), None,
            [shape("cylinder", [0.34, 0.9, 0.34], shining(CARGO_RED, CARGO_GLOW), segments=10, castShadows=False),
             meaning("cargo", CARGO_GLOW)]),
    ])
    return {
        "name": "CargoCrate",
        "components": [
            {"type": "Cargo", "triggerColliderOfCargo": "CargoCrate", "cargoArrowRed": "CargoCrate/Marker"},
            {"type": "BoxCollider", "isTrigger": True, "size": [3.0, 3.0, 3.0]},
            shape("box", [CRATE_SIZE] * 3, CRATE),
        ],
        "children": [
            obj("StrapA", (0, 0, 0), None, [shape("box", [CRATE_SIZE + 0.02, CRATE_SIZE + 0.02, 0.1], STRAP)]),
            obj("StrapB", (0, 0, 0), None, [shape("box", [0.1, CRATE_SIZE + 0.02, CRATE_SIZE + 0.02], STRAP)]),
            marker,
        ],
    }


def drop_zone_template():
    glow = shining(ZONE_GREEN[:3] + [0.55], PAD_GLOW, blend="alpha", castShadows=False)
    done = mat(DELIVERED_BLUE, pattern="checker", patternColour=[0.12, 0.36, 0.72, 1], patternCells=6,
               castShadows=False)
    marker = obj("Marker", (0, 3.6, 0), None, [], [
        obj("Ring", (0, 0, 0), None,
            [shape("ring", [2.6, 1, 2.6], shining(ZONE_GREEN, ZONE_RING_GLOW, doubleSided=True),
                   innerRatio=0.7, segments=28, castShadows=False), meaning("destination", ZONE_RING_GLOW)]),
        obj("Beam", (0, -1.7, 0), None,
            [shape("cylinder", [0.5, 3.4, 0.5], mat(ZONE_GREEN[:3] + [0.25], blend="additive", lit=False,
                                                  castShadows=False, receiveShadows=False), segments=10,
                   castShadows=False), meaning("destination")]),
    ])
    return {
        "name": "DropZone",
        "components": [
            {"type": "Destination", "positionToPlaceCargo": "DropZone/Spot", "meshViewOfCylinder": "DropZone/Pad",
             "materialDelivered": done, "greenArrowObject": "DropZone/Marker",
             "triggerColliderOfDestination": "DropZone"},
            {"type": "BoxCollider", "isTrigger": True, "size": [5.5, 3.0, 5.5], "centre": [0, 1.5, 0]},
        ],
        "children": [
            obj("Pad", (0, 0.05, 0), None, [shape("cylinder", [6, 0.1, 6], glow, segments=28, castShadows=False),
                                             meaning("destination", PAD_GLOW)]),
            obj("Spot", (0, 0.1 + CRATE_LIFT, 0), None),
            marker,
        ],
    }


def arrow_template():
    yellow = mat(YELLOW, emission=[0.45, 0.34, 0.02], castShadows=False)
    # A flat arrow just over the rider's head, its nose raised so the chase
    # camera behind and above sees its whole shape rather than its tail.
    return {
        "name": "GuideArrow",
        "components": [{"type": "TargetArrow", "arrowOffset": [0, 1.5, 0]}],
        "children": [obj("Shape", (0, 0, 0), [-28, 0, 0], [], [
            obj("Shaft", (0, 0, -0.3), None, [shape("box", [0.28, 0.08, 0.75], yellow, castShadows=False)]),
            obj("Head", (0, 0, 0.3), [90, 0, 0],
                [shape("cone", [0.8, 0.6, 0.08], yellow, segments=4, castShadows=False)]),
        ])],
    }


def hud_template():
    fuel = element("Fuel", "top", (-150, 14), (360, 100),
                   [image(PANEL, cornerRadius=16, outlineColour=list(ORANGE[:3]) + [0.9], outlineThickness=3)], [
                       element("Icon", "left", (18, 0), (56, 56),
                               [image(ORANGE, shape="icon", icon="fuel", catchesPointer=False)]),
                       label("Caption", "FUEL", 22, anchor="top", position=(30, 8), box=(260, 26), colour=ORANGE,
                             bold=True),
                       element("Gauge", "bottom", (30, -18), (250, 34),
                               [{"type": "Slider", "maxValue": 60, "value": 60, "interactable": False,
                                 "fillColour": list(ORANGE), "cornerRadius": 8}]),
                   ])
    cargo = hud.counter("Cargo", "CARGO", "0/0", 150, YELLOW)
    # The mode has no pause; this way back to the level list means a bike
    # wedged somewhere never keeps the player in the level.
    leave = button("LevelsButton", "topLeft", (24, 20), (100, 100), PANEL,
                   [binding("GameController", "GameManagerTransport", "LoadLevelSelect")], icon="menu", icon_size=52)
    return {"name": "TransportHud", "components": [{"type": "Canvas"}], "children": [fuel, cargo, leave]}


def panel_template(name, title, line, accent):
    """The level-complete and the game-over panel: restart, the level list, the mode menu."""
    ops = [("Restart", "RESTART", "restart", "RestartLevel", BLUE),
           ("Levels", "LEVELS", "menu", "LoadLevelSelect", [0.32, 0.36, 0.42, 1]),
           ("Menu", "MENU", "home", "LoadMainMenu", [0.32, 0.36, 0.42, 1])]
    buttons = [button(key, "bottom", (-200 + 200 * i, -30), (180, 130), colour,
                      [binding("GameController", "GameManagerTransport", op)], caption=caption, icon=icon,
                      icon_size=56)
               for i, (key, caption, icon, op, colour) in enumerate(ops)]
    card = element("Card", "centre", (0, -10), (660, 420),
                   [image(PANEL, cornerRadius=28, outlineColour=list(accent[:3]) + [1], outlineThickness=4)], [
                       label("Title", title, 58, anchor="top", position=(0, 30), box=(620, 70), colour=accent,
                             bold=True),
                       label("Line", line, 30, anchor="top", position=(0, 120), box=(620, 40),
                             colour=[0.85, 0.88, 0.92, 1]),
                   ] + buttons)
    return {"name": name, "components": [{"type": "Canvas", "sortOrder": 10}],
            "children": [element("Dim", "stretch", (0, 0), (0, 0), [image(DIM)], [card])]}


def templates():
    return {
        "CargoCrate": crate_template(),
        "DropZone": drop_zone_template(),
        "GuideArrow": arrow_template(),
        "TransportHud": hud_template(),
        "TransportLevelComplete": panel_template("TransportLevelComplete", "DELIVERED!",
                                                 "The next level is open on the list", YELLOW),
        "TransportGameOver": panel_template("TransportGameOver", "OUT OF FUEL", "The tank ran dry on the way",
                                            ORANGE),
    }


# --- scene pieces -------------------------------------------------------------



def sky(**atmosphere):
    return {"name": "Sky", "components": [dict({"type": "Atmosphere"}, **atmosphere)]}


def camera(start, heading):
    """The point runs' chase camera, put behind the bike's start."""
    x, y, z = start
    return dict(chase_camera(), position=r3((x, y + 2, z - 5)), rotation=[12, heading, 0])


def controller(cargo_names, needed, unlocks, fuel):
    """The manager and the fuel gauge on the object tagged "GameController".
    The last level names no level to unlock."""
    manager = {"type": "GameManagerTransport", "numberOfCargo": needed,
               "cargoDeliveredText": "TransportHud/Cargo/Value", "cargoDeliveredSound": "GameController",
               "gameOverCanvas": "GameOverCanvas", "levelCompleteCanvas": "LevelCompleteCanvas",
               "cargoHolder": "Motorbike/CargoHolder", "targetArrow": "GuideArrow", "bikeControl": "Motorbike"}
    if unlocks:
        manager["levelToUnlock"] = unlocks
    manager["cargoObjects"] = [f"Cargo/{n}" for n in cargo_names]
    return {"name": "GameController", "tag": "GameController", "components": [
        manager,
        {"type": "FuelManager", "maxFuelAmount": fuel, "fuelSlider": "TransportHud/Fuel/Gauge",
         "bikeControl": "Motorbike"},
        {"type": "AudioSource", "clip": "cargoDelivered", "volume": 0.85},
    ]}


def bike(start, heading):
    """The bike in the scene, with the carrier over its rear wheel. The
    dashboard moves to the bottom: the top centre holds fuel and cargo."""
    x, y, z = start
    holder = {"name": "CargoHolder", "tag": "CargoHolder", "position": [0, 0.55, -0.55],
              "components": [{"type": "CargoHolder", "cargoHolderPoint": "Motorbike/CargoHolder/Point",
                              "targetArrow": "GuideArrow", "cargoPickUpSound": "Motorbike/CargoHolder"},
                             {"type": "AudioSource", "clip": "cargoPickUp", "volume": 0.85}],
              "children": [{"name": "Point", "position": [0, CRATE_LIFT, 0]},
                           obj("Rack", (0, -0.02, 0), None, [shape("box", [0.5, 0.04, 0.46], mat([0.55, 0.56, 0.6, 1]))])]}
    # Set down on its wheels: a drop would count as riding on the fuel gauge.
    return {"template": "Motorbike", "name": "Motorbike", "position": r3((x, y + 0.72, z)),
            "rotation": [0, heading, 0],
            "override": {"Dashboard/Panel:RectPlacement": {"anchor": "bottom", "position": [0, -12]}},
            "children": [holder]}


def cargo_piece(name, x, z, destination, heading=0):
    o = {"template": "CargoCrate", "name": name, "position": r3((x, CRATE_LIFT, z)),
         "override": {"Cargo": {"destination": f"Destinations/{destination}"}}}
    if heading:
        o["rotation"] = [0, heading, 0]
    return o


def drop_zone(name, x, z):
    return {"template": "DropZone", "name": name, "position": r3((x, 0, z))}




def ground(size, centre, material):
    """The flat ground the level is ridden on (its top at y = 0)."""
    return obj("Ground", (centre[0], -0.5, centre[1]), None,
               [shape("box", [size[0], 1, size[1]], material, castShadows=False), box_collider([size[0], 1, size[1]])])


def fence(name, x0, z0, x1, z1, height, material, thickness=1.0):
    """Solid walls round the rectangle: the place ends there."""
    w, d = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    walls = [("North", (cx, z1 + thickness / 2), (w + 2 * thickness, d)),
             ("South", (cx, z0 - thickness / 2), (w + 2 * thickness, d)),
             ("East", (x1 + thickness / 2, cz), (thickness, d)),
             ("West", (x0 - thickness / 2, cz), (thickness, d))]
    out = []
    for side, (px, pz), (sx, _) in walls:
        size = [sx, height, thickness] if side in ("North", "South") else [thickness, height, d]
        out.append(obj(side, (px, height / 2, pz), None, [shape("box", size, material), box_collider(size)]))
    return group(name, out)




def interface(needed, unlocks):
    # The phone's back key takes the way to the level list that is on screen.
    back = {"name": "BackKey", "components": [{"type": "BackKey", "buttons": [
        "LevelCompleteCanvas/Dim/Card/Levels", "GameOverCanvas/Dim/Card/Levels", "TransportHud/LevelsButton"]}]}
    complete = {"template": "TransportLevelComplete", "name": "LevelCompleteCanvas", "active": False}
    if not unlocks:
        complete["override"] = {"Dim/Card/Line:Text": {"text": "Every transport level is done!"}}
    return [back,
        {"template": "DrivingHud", "name": "DrivingHud"},
        {"template": "TransportHud", "name": "TransportHud",
         "override": {"Cargo/Value:Text": {"text": f"0/{needed}"}}},
        complete,
        {"template": "TransportGameOver", "name": "GameOverCanvas", "active": False},
    ]


def arrow():
    return {"template": "GuideArrow", "name": "GuideArrow", "active": False,
            "override": {"TargetArrow": {"bikeTransform": "Motorbike"}}}


def level(about, place, start, heading, pieces, needed, unlocks, fuel):
    """A whole transport level. `place` is the level's own ground, walls and
    scenery; `pieces` lists (cargo name, x, z, destination name, x, z) in
    delivery order."""
    cargo = [cargo_piece(c, cx, cz, d) for c, cx, cz, d, _, _ in pieces]
    zones = [drop_zone(d, dx, dz) for _, _, _, d, dx, dz in pieces]
    return {"about": about, "objects": place + [
        camera(start, heading),
        controller([p[0] for p in pieces], needed, unlocks, fuel),
        adverts(),
        group("Cargo", cargo),
        group("Destinations", zones),
        skidmarks(),
        bike(start, heading),
        arrow(),
    ] + interface(needed, unlocks)}
