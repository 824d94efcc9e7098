"""The mode menu "GameMode": a card for every mode (missions, training, the
fight arena, the two point runs, transport), the way to the riders and worlds,
back to the main menu, and the music button. The advertising manager lives in
the first scene and is kept across loads."""

from course_kit import GROUND_Y, mat, obj, shape
from ui_kit import BLUE, ORANGE, PANEL, TEAL, WHITE, YELLOW, back_key, binding, button, element, image, label
import hud

GREY_LINE = [0.85, 0.88, 0.92, 1]
PURPLE = [0.62, 0.45, 0.95, 1]

# (object, card name, accent, title, two lines, icon, component, operation)
CARDS = [
    ("ModeMenu", "Missions", BLUE, "MISSIONS", ["beat every enemy", "to open the next level"], "crosshair",
     "GameModeController", "PlayMissionMode"),
    ("ModeMenu", "Training", TEAL, "TRAINING", ["wandering targets,", "no energy lost"], "star",
     "GameModeController", "PlayTrainingAreaMode"),
    ("ModeMenu", "Fight", ORANGE, "FIGHT", ["4, 8 or 12 enemies", "on one of two maps"], "missile",
     "GameModeController", "PlayFightMode"),
    ("RiderRoute", "Riders", PURPLE, "RIDERS", ["choose a rider, buy", "the shield, pick a world"], "shield",
     "WorldSelect", "BackToCharacterSelect"),
    ("ModeMenu", "TimeRun", ORANGE, "TIME RUN", ["60 seconds on the hills", "rings: +100 and +1 s"], "nitro",
     "GameModeManager", "PlayStandardMode"),
    ("ModeMenu", "IslandsRun", TEAL, "ISLANDS", ["90 seconds, bridges", "orbs: +100, mind the sea"], "coin",
     "GameModeManager", "PlayIslandsMode"),
    ("ModeMenu", "Transport", YELLOW, "TRANSPORT", ["carry the cargo", "before the fuel runs out"], "fuel",
     "GameModeManager", "PlayTransportMode"),
]


def card(name, x, y, accent, title, lines, icon, target, component, op):
    return element(name, "centre", (x, y), (284, 236),
                   [image(PANEL, cornerRadius=24, outlineColour=accent, outlineThickness=4),
                    {"type": "Button", "onClick": [binding(target, component, op)]}], [
                       element("Band", "top", (0, 8), (240, 6), [image(accent, cornerRadius=3, catchesPointer=False)]),
                       element("Icon", "top", (0, 26), (72, 72),
                               [image(accent, shape="icon", icon=icon, catchesPointer=False)]),
                       label("Title", title, 38, anchor="top", position=(0, 104), box=(270, 48), bold=True),
                       label("Line1", lines[0], 22, anchor="top", position=(0, 156), box=(276, 30), colour=GREY_LINE),
                       label("Line2", lines[1], 22, anchor="top", position=(0, 186), box=(276, 30), colour=GREY_LINE),
                   ])


def card_grid():
    """Four cards on the first row, three on the second, centred."""
    placed = []
    for i, (target, name, accent, title, lines, icon, component, op) in enumerate(CARDS):
        row, col = divmod(i, 4)
        per_row = 4 if row == 0 else len(CARDS) - 4
        x = (col - (per_row - 1) / 2) * 304
        y = -78 + row * 256
        placed.append(card(name, x, y, accent, title, lines, icon, target, component, op))
    return placed


def music_template():
    """The menu music object MusicManager makes once and keeps across scenes."""
    return {"name": "MenuMusic", "tag": "Music",
            "components": [{"type": "AudioSource", "clip": "menuMusic", "loop": True, "volume": 0.55,
                            "group": "music"}]}


def music_switch(canvas):
    """The music switch: the whole panel is the button (a thumb that misses the
    icon still switches); the picture is the icon's own image."""
    return element("MusicPanel", "topRight", (-24, 20), (100, 100), [
        image(PANEL, cornerRadius=18, outlineColour=[0, 0, 0, 0.5], outlineThickness=3),
        {"type": "Button", "onClick": [binding(canvas + "/MusicPanel/MusicButton", "MusicManager", "OnButtonClicked")]},
    ], [element("MusicButton", "centre", (0, 0), (60, 60), [
        image(WHITE, shape="icon", icon="musicOn", catchesPointer=False),
        {"type": "MusicManager", "musicTemplate": "MenuMusic"}])])


def back_button(target, component, op):
    return button("Back", "topLeft", (24, 20), (100, 100), PANEL, [binding(target, component, op)], icon="arrowLeft",
                  icon_size=56)


def scenery():
    items = [
        obj("Ground", (0, GROUND_Y, 0), None,
            [{"type": "Terrain", "size": [600, 600], "cells": 60, "height": 30, "featureSize": 80, "seed": 3,
              "flatRadius": 40, "lowColour": [0.44, 0.62, 0.32, 1], "highColour": [0.68, 0.74, 0.46, 1]}]),
        obj("Road", (0, GROUND_Y + 0.02, 30), [0, 20, 0],
            [shape("box", [10, 0.1, 140], mat([0.25, 0.26, 0.29, 1]), castShadows=False)]),
    ]
    for i, z in enumerate((12, 30, 48, 66)):
        items.append({"template": "ScoreRing", "name": f"Ring{i}", "position": [(z - 30) * 0.364, GROUND_Y + 2.45, z],
                      "rotation": [0, 20, 0]})
    for i, (x, z, s) in enumerate([(-14, 20, 1.2), (-20, 44, 1.5), (16, 10, 1.0), (24, 40, 1.4), (-8, 70, 1.3),
                                  (36, 70, 1.6), (-30, 80, 1.8)]):
        items.append({"template": "PineTree" if i % 2 else "RoundTree", "name": f"Tree{i}",
                      "position": [x, GROUND_Y, z], "scale": s})
    return {"name": "Scenery", "children": items}


def backdrop():
    """The sky, the sun and the hill with the road that every menu shows behind its cards."""
    return [
        {"name": "Sun", "rotation": [40, -30, 0], "components": [{"type": "SunLight"}]},
        {"name": "Sky", "components": [{"type": "Atmosphere", "fogStart": 60, "fogEnd": 380}]},
        obj("MenuCamera", (-4, GROUND_Y + 6, -22), [10, 14, 0], [{"type": "Camera", "farClip": 600}]),
        scenery(),
    ]


def scene():
    canvas = {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
        label("Title", "CHOOSE YOUR RIDE", 56, anchor="top", position=(0, 24), box=(900, 70), bold=True),
        *card_grid(),
        back_button("ModeMenu", "GameModeController", "BackToMainMenu"),
        music_switch("Menu"),
    ]}
    return {
        "about": "Mode menu: every mode, the riders and worlds, and back to the main menu",
        "objects": backdrop() + [
            {"name": "ModeMenu", "components": [
                {"type": "GameModeController", "loadingScreen": "LoadingScreen"},
                {"type": "GameModeManager", "loadingScreen": "LoadingScreen"}]},
            # The way to the character screen, and from there to the worlds.
            {"name": "RiderRoute", "components": [{"type": "WorldSelect"}]},
            canvas,
            hud.loading_canvas(),
            back_key(["Menu/Back"]),
        ],
    }
