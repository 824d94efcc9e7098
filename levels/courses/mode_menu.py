"""The mode menu "GameMode": the two point runs, the transport mode and the way back. Until the
start-up scene exists it also holds the advertising manager (which keeps
itself across loads and removes a second copy) and the music button."""

from course_kit import GROUND_Y, mat, obj, shape
from ui_kit import (BLUE, ORANGE, PANEL, TEAL, WHITE, YELLOW, binding, button, element, image, label, text)
import hud


def card(name, x, accent, title, lines, icon, op):
    # Three cards side by side, 16 px apart at the least.
    return element(name, "centre", (x, 40), (392, 330),
                   [image(PANEL, cornerRadius=30, outlineColour=accent, outlineThickness=5),
                    {"type": "Button", "onClick": [binding("ModeMenu", "GameModeManager", op)]}], [
                       element("Band", "top", (0, 10), (350, 8), [image(accent, cornerRadius=4, catchesPointer=False)]),
                       element("Icon", "top", (0, 40), (110, 110),
                               [image(accent, shape="icon", icon=icon, catchesPointer=False)]),
                       label("Title", title, 50, anchor="top", position=(0, 160), box=(380, 60), bold=True),
                       label("Line1", lines[0], 26, anchor="top", position=(0, 228), box=(380, 34),
                             colour=[0.85, 0.88, 0.92, 1]),
                       label("Line2", lines[1], 26, anchor="top", position=(0, 264), box=(380, 34),
                             colour=[0.85, 0.88, 0.92, 1]),
                   ])


def music_template():
    """The menu music object MusicManager makes once and keeps across scenes."""
    return {"name": "MenuMusic", "tag": "Music",
            "components": [{"type": "AudioSource", "clip": "menuMusic", "loop": True, "volume": 0.55}]}


def scene():
    canvas = {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
        label("Title", "CHOOSE YOUR RUN", 64, anchor="top", position=(0, 36), box=(900, 80), bold=True),
        card("TimeRun", -412, ORANGE, "TIME RUN", ["60 seconds on the hill loop", "rings: +100 and +5 s"], "star",
             "PlayStandardMode"),
        card("IslandsRun", 0, TEAL, "ISLANDS", ["90 seconds, bridges, jumps", "orbs: +100, mind the sea"], "coin",
             "PlayIslandsMode"),
        card("Transport", 412, BLUE, "TRANSPORT", ["carry crates on the bike", "before the tank runs dry"], "fuel",
             "PlayTransportMode"),
        button("Back", "topLeft", (24, 20), (100, 100), PANEL,
               [binding("ModeMenu", "GameModeManager", "BackToMainMenu")], icon="arrowLeft", icon_size=56),
        # The music switch: its picture is the image on the button's own object.
        element("MusicPanel", "topRight", (-24, 20), (100, 100),
                [image(PANEL, cornerRadius=18, outlineColour=[0, 0, 0, 0.5], outlineThickness=3)], [
                    element("MusicButton", "centre", (0, 0), (60, 60), [
                        image(WHITE, shape="icon", icon="musicOn"),
                        {"type": "Button", "onClick": [binding("Menu/MusicPanel/MusicButton", "MusicManager",
                                                               "OnButtonClicked")]},
                        {"type": "MusicManager", "musicTemplate": "MenuMusic"}])]),
    ]}
    scenery = [
        obj("Ground", (0, GROUND_Y, 0), None,
            [{"type": "Terrain", "size": [600, 600], "cells": 60, "height": 30, "featureSize": 80, "seed": 3,
              "flatRadius": 40, "lowColour": [0.44, 0.62, 0.32, 1], "highColour": [0.68, 0.74, 0.46, 1]}]),
        obj("Road", (0, GROUND_Y + 0.02, 30), [0, 20, 0],
            [shape("box", [10, 0.1, 140], mat([0.25, 0.26, 0.29, 1]), castShadows=False)]),
    ]
    for i, z in enumerate((12, 30, 48, 66)):
        scenery.append({"template": "ScoreRing", "name": f"Ring{i}", "position": [(z - 30) * 0.364, GROUND_Y + 2.45, z],
                        "rotation": [0, 20, 0]})
    for i, (x, z, s) in enumerate([(-14, 20, 1.2), (-20, 44, 1.5), (16, 10, 1.0), (24, 40, 1.4), (-8, 70, 1.3),
                                  (36, 70, 1.6), (-30, 80, 1.8)]):
        scenery.append({"template": "PineTree" if i % 2 else "RoundTree", "name": f"Tree{i}",
                        "position": [x, GROUND_Y, z], "scale": s})
    return {
        "about": "Mode menu: the timed run, the islands run, the transport mode and back to the main menu",
        "objects": [
            {"name": "Sun", "rotation": [40, -30, 0], "components": [{"type": "SunLight"}]},
            {"name": "Sky", "components": [{"type": "Atmosphere", "fogStart": 60, "fogEnd": 380}]},
            obj("MenuCamera", (-4, GROUND_Y + 6, -22), [10, 14, 0], [{"type": "Camera", "farClip": 600}]),
            {"name": "ModeMenu", "components": [{"type": "GameModeManager", "loadingScreen": "LoadingScreen"}]},
            {"name": "AdmobManager", "components": [{"type": "AdMobManager"}]},
            {"name": "Scenery", "children": scenery},
            canvas,
            hud.loading_canvas(),
        ],
    }
