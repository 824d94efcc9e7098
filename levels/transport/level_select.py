"""The transport level list "LevelSelectTransport": one tile per level. The
first is always open; the others show a lock until the level before them is
won (the store holds 1 under the level's identifier)."""

from course_kit import GROUND_Y, mat, obj, shape
from ui_kit import (PANEL, WHITE, YELLOW, binding, element, image, label)
import hud
import mode_menu

# (identifier, place, accent)
LEVELS = [("1", "HARBOUR", [0.16, 0.52, 0.95, 1]), ("2", "MOUNTAIN ROAD", [0.10, 0.70, 0.72, 1]),
          ("3", "OLD TOWN", [0.98, 0.55, 0.12, 1])]


def tile(identifier, place, accent, x):
    name = f"Level{identifier}"
    first = identifier == "1"
    if first:
        controller = {"type": "FirstLevelButton", "loadingScreen": "LoadingScreen"}
        click = binding(f"Levels/{name}/Button", "FirstLevelButton", "OnLevelButtonClicked")
    else:
        controller = {"type": "LevelButton", "unlockSprite": "play", "buttonText": f"Levels/{name}/Button/Ride",
                      "loadingScreen": "LoadingScreen", "levelNumPrefs": identifier}
        click = binding(f"Levels/{name}/Button", "LevelButton", "OnLevelButtonClicked")
    # Shown from the start on the first level, once unlocked on the others.
    ride = label("Ride", "RIDE", 32, anchor="bottom", position=(0, 48), box=(190, 40), colour=YELLOW, bold=True)
    if not first:
        ride["active"] = False
    # The button's own image is its icon: a lock until the level is open, then
    # the same play sign as the first level's. A clear area the size of the
    # tile makes the whole tile the button, as every card of the menus is.
    button = element("Button", "centre", (0, -4), (160, 160), [
        image(WHITE, shape="icon", icon="play" if first else "lock"),
        {"type": "Button", "onClick": [click]}, controller], [
        element("Tile", "centre", (0, 4), (330, 420), [image([0, 0, 0, 0])]),
        ride,
    ])
    return element(name, "centre", (x, 50), (330, 420),
                   [image(PANEL, cornerRadius=28, outlineColour=accent, outlineThickness=5, catchesPointer=False)], [
                       element("Band", "top", (0, 12), (280, 8), [image(accent, cornerRadius=4, catchesPointer=False)]),
                       label("Title", f"LEVEL {identifier}", 44, anchor="top", position=(0, 34), box=(320, 56),
                             bold=True),
                       button,
                       label("Place", place, 28, anchor="bottom", position=(0, -24), box=(320, 40),
                             colour=[0.85, 0.88, 0.92, 1]),
                   ])


def scene():
    canvas = {"name": "Levels", "components": [{"type": "Canvas"}], "children": [
        label("Title", "TRANSPORT", 64, anchor="top", position=(0, 30), box=(900, 80), bold=True),
        label("Hint", "Carry every crate to its zone before the tank runs dry", 28, anchor="top", position=(0, 104),
              box=(1000, 40), colour=[0.85, 0.88, 0.92, 1]),
        mode_menu.back_button("LevelList", "BackToMainMenu", "LoadMainMenu"),
    ] + [tile(i, p, a, x) for (i, p, a), x in zip(LEVELS, (-370, 0, 370))]}
    scenery = [
        obj("Ground", (0, GROUND_Y - 0.5, 20), None,
            [shape("box", [400, 1, 400], mat([0.44, 0.56, 0.40, 1]), castShadows=False)]),
    ]
    return {
        "about": "Transport level list: a tile per level, locked until the level before it is won",
        "objects": [
            {"name": "Sun", "rotation": [40, -30, 0], "components": [{"type": "SunLight"}]},
            {"name": "Sky", "components": [{"type": "Atmosphere", "fogStart": 40, "fogEnd": 160}]},
            obj("MenuCamera", (0, GROUND_Y + 6, 0), [18, 0, 0], [{"type": "Camera", "farClip": 300}]),
            # Back leads to the mode menu, on screen and by the phone's back key.
            {"name": "LevelList", "components": [{"type": "BackToMainMenu"}]},
            mode_menu.back_key(["Levels/Back"]),
            {"name": "Scenery", "children": scenery},
            canvas,
            hud.loading_canvas(),
        ],
    }
