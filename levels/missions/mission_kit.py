"""Pieces every mission level shares: the level manager's object, the level
HUD, the pause, level-complete and game-over panels, the black fade, the
loading overlay, the sounds, and the small course pieces (energy pick-ups,
checkpoints, rings, fall volumes). Templates are written once and copied into
each level."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "courses"))
sys.path.insert(1, os.path.join(HERE, "..", "..", "frontend", "scenes"))
sys.path.insert(1, os.path.join(HERE, "..", "..", "enemies", "lab"))

from course_kit import mat, meaning, obj, shape, shining  # noqa: E402
from enemy_kit import level_sounds as sounds  # noqa: E402,F401
from menus import post_level_pop_up  # noqa: E402
from settings_panel import settings_button  # noqa: E402
from ui_kit import (BLUE, DIM, GREY, ORANGE, PANEL, TEAL, WHITE, YELLOW, back_key, binding, button, element, image,  # noqa: E402
                    label, loading_overlay, place)

MANAGER = "GameManagerStandardLevel"
DARK_BUTTON = [0.32, 0.36, 0.42, 1]


def on_manager(op, arg=None):
    return [binding("GameController", MANAGER, op, arg)]


def bike_template():
    """The game's bike with its dashboard between the thumbs: the top centre is the enemy counter's."""
    return {"template": "Motorbike", "name": "Motorbike",
            "override": {"Dashboard/Panel:RectPlacement": {"anchor": "bottom", "position": [-83, -12]}}}


# --- the HUD ------------------------------------------------------------------

def reset_button():
    """Top right, beside the camera switch; a shade drains from it through the 10 s cool-down."""
    reset = button("Reset", "topRight", (-158, 32), (100, 100), PANEL, on_manager("ResetMotorbike"), icon="restart",
                   icon_size=52)
    reset["children"].append({"name": "Cooldown", "components": [
        {"type": "RectPlacement", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 1]},
        image([0.02, 0.03, 0.05, 0.6], cornerRadius=18, catchesPointer=False), {"type": "ResetCooldownShade"}]})
    return reset


def enemy_counter():
    """Top centre: "Enemies n/m", popping on every defeat."""
    return element("Enemies", "top", (0, 14), (330, 84),  # "Enemies 10/10" fits, clear of the energy bar
                   [image(PANEL, cornerRadius=16, outlineColour=list(ORANGE[:3]) + [0.9], outlineThickness=3)], [
                       element("Value", "stretch", (0, 0), (0, 0),
                               [{"type": "Text", "text": "Enemies 0/0", "size": 38, "bold": True},
                                {"type": "AnimationStateMachine", "animations": "EnemyCounter"}])])


def hud_template():
    """The in-play HUD: the combat HUD (fire buttons and energy bar) with the
    driving controls as "Control", the enemy counter, reset and pause. Control
    and the energy bar go at the level's end; the counter stays until the panel
    shows."""
    return {"template": "CombatHud", "name": "MissionHud", "children": [
        {"name": "Control", "children": [{"template": "DrivingHud", "name": "Driving"}]},
        enemy_counter(),
        reset_button(),
        button("Menu", "topLeft", (24, 20), (100, 100), PANEL, on_manager("PauseGame", {"object": "PauseMenu"}),
               icon="pause", icon_size=52),
    ]}


def counter_animation():
    pop = [[0, [1, 1, 1]], [0.12, [1.35, 1.35, 1]], [0.3, [1, 1, 1]]]
    return {
        "clips": [{"name": "Rest", "length": 1, "loop": True,
                   "tracks": [{"object": "", "property": "scale", "keys": [[0, [1, 1, 1]]]}]},
                  {"name": "Pop", "length": 0.3, "tracks": [{"object": "", "property": "scale", "keys": pop}]}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Rest"},
            {"name": "TextScaleUpDown", "clip": "Pop",
             "transitions": [{"to": "Idle", "exitTime": 1.0, "duration": 0}]}]}],
    }


def start_text_animation():
    grow = [[0, [0.3, 0.3, 1]], [0.25, [1.3, 1.3, 1]], [0.5, [1, 1, 1]]]
    return {
        "clips": [{"name": "Rest", "length": 1, "loop": True,
                   "tracks": [{"object": "", "property": "scale", "keys": [[0, [0.3, 0.3, 1]]]}]},
                  {"name": "Grow", "length": 0.5, "tracks": [{"object": "", "property": "scale", "keys": grow}]}],
        "layers": [{"name": "Base", "defaultState": "Waiting", "states": [
            {"name": "Waiting", "clip": "Rest"},
            {"name": "StartTextScaleUpDown", "clip": "Grow"}]}],
    }


# --- panels ---------------------------------------------------------------------

def card(title, line, accent, buttons, height=420, extra=(), x=0):
    return element("Card", "centre", (x, -10), (680, height),
                   [image(PANEL, cornerRadius=28, outlineColour=list(accent[:3]) + [1], outlineThickness=4)], [
                       label("Title", title, 58, anchor="top", position=(0, 30), box=(640, 70), colour=accent,
                             bold=True),
                       label("Line", line, 30, anchor="top", position=(0, 118), box=(640, 40),
                             colour=[0.85, 0.88, 0.92, 1]),
                   ] + list(extra) + buttons)


def panel_buttons(rows):
    """rows: (name, caption, icon, op, arg, colour), or a button made elsewhere
    (the settings button); spread along the card's foot."""
    step = 210
    first = -step * (len(rows) - 1) / 2
    placed = []
    for i, row in enumerate(rows):
        at, size = (first + step * i, -30), (190, 130)
        if isinstance(row, dict):
            row["components"][0] = place("bottom", at, size)
            placed.append(row)
            continue
        name, caption, icon, op, arg, colour = row
        placed.append(button(name, "bottom", at, size, colour, on_manager(op, arg), caption=caption, icon=icon,
                             icon_size=56))
    return placed


def panel_template(name, title, line, accent, rows, sort_order=10, extra=(), dim=DIM, x=0):
    return {"name": name, "components": [{"type": "Canvas", "sortOrder": sort_order}],
            "children": [element("Dim", "stretch", (0, 0), (0, 0), [image(dim)],
                                 [card(title, line, accent, panel_buttons(rows), extra=extra, x=x)])]}


# The end panels stand right of centre with a light veil, so the rider on its
# platform is seen on the left.
END_PANEL = {"dim": [0.03, 0.05, 0.09, 0.3], "x": 270}


def pause_rows():
    """Resume, the settings panel and the way out, for every level with a pause panel."""
    return [("Resume", "RESUME", "play", "ResumeGame", {"object": "PauseMenu"}, BLUE),
            settings_button("Settings", "bottom", (0, 0), (190, 130), caption="SETTINGS", colour=DARK_BUTTON),
            ("Menu", "MENU", "home", "OnClickMenu_PauseOrExitToMenu", None, DARK_BUTTON)]


def pause_template():
    return panel_template("MissionPauseMenu", "PAUSED", "The level waits for you.", TEAL, pause_rows(), sort_order=20)


def earned_line():
    """Under the title of a won level's panel: the upgrade points the win paid."""
    return label("Earned", "+0 UPGRADE POINTS", 30, anchor="top", position=(0, 172), box=(640, 40),
                 colour=list(YELLOW), bold=True)


def level_complete_template():
    return panel_template("MissionLevelComplete", "LEVEL COMPLETE!", "Every enemy is down.", YELLOW, [
        ("Next", "NEXT", "arrowRight", "OnClickNextLevel_PostLevelPopUp", None, BLUE),
        ("Restart", "RESTART", "restart", "OnClickRestart_PostLevelPopUp", None, DARK_BUTTON),
        ("Menu", "MENU", "home", "OnClickMenu_PostLevelPopUp", None, DARK_BUTTON)],
        extra=[earned_line()], **END_PANEL)


def game_over_template():
    return panel_template("MissionGameOver", "GAME OVER", "Out of energy.", ORANGE, [
        ("Restart", "RESTART", "restart", "OnClickRestart_PostLevelPopUp", None, BLUE),
        ("Menu", "MENU", "home", "OnClickMenu_PostLevelPopUp", None, DARK_BUTTON)], **END_PANEL)


def fade_template():
    """The black veil over the level's last moments, under the panels."""
    return {"name": "MissionFade", "components": [{"type": "Canvas", "sortOrder": 5}],
            "children": [element("Black", "stretch", (0, 0), (0, 0), [image([0, 0, 0, 0.62])])]}


def loading_template():
    return {"name": "MissionLoading", "components": [{"type": "Canvas", "sortOrder": 100}],
            "children": [dict(loading_overlay("Overlay"), active=True)]}


def start_text(line):
    """The first moments of a level: its goal, large, popping once."""
    return {"name": "StartCanvas", "components": [{"type": "Canvas", "sortOrder": 3}], "children": [
        element("StartText", "centre", (0, -120), (900, 90),
                [{"type": "Text", "text": line, "size": 64, "bold": True, "colour": list(YELLOW)},
                 {"type": "AnimationStateMachine", "animations": "StartText"},
                 {"type": "StartText", "anim": "StartCanvas/StartText"}])]}


def instruction_screen():
    """How to play, over the first level until its start button."""
    lines = [("Steer with the arrows bottom left; throttle and brake bottom right.", 30),
             ("Hold the orange button to fire, tap yellow for missiles.", 30),
             ("Defeat every enemy. Falling off the edge costs energy.", 30),
             ("Stuck? The reset button top right puts you back at the start.", 30)]
    rows = [label(f"Line{i}", text_, size, anchor="top", position=(0, 120 + 52 * i), box=(1040, 44))
            for i, (text_, size) in enumerate(lines)]
    body = element("Card", "centre", (0, 0), (1100, 520),
                   [image(PANEL, cornerRadius=28, outlineColour=list(BLUE[:3]) + [1], outlineThickness=4)], [
                       label("Title", "HOW TO PLAY", 54, anchor="top", position=(0, 30), box=(800, 70),
                             colour=list(YELLOW), bold=True)] + rows + [
                       button("Start", "bottom", (0, -28), (260, 110), BLUE,
                              [binding("HowToPlay", "InstructionsScreen", "StartButtonClicked")], caption="START",
                              icon="play", icon_size=48)])
    return {"name": "HowToPlay", "components": [{"type": "Canvas", "sortOrder": 30}, {"type": "InstructionsScreen"}],
            "children": [element("Dim", "stretch", (0, 0), (0, 0), [image(DIM)], [body])]}


def hint(line):
    return {"name": "HintCanvas", "components": [{"type": "Canvas", "sortOrder": 2}], "children": [
        element("Hint", "top", (0, 200), (900, 56),
                [{"type": "Text", "text": line, "size": 32, "bold": True}, {"type": "InstructionText"}])]}


# --- the manager's object and the level's services --------------------------------

def controller(enemies, unlock_world, unlock_level):
    fields = {"type": MANAGER, "numberOfEnemies": enemies, "playerBikes": ["MissionMotorbike"],
              "worldNumber": unlock_world, "levelToUnlock": unlock_level,
              "enemiesText": "Hud/Enemies/Value", "energyManager": "GameController", "uiCanvas": "Hud",
              "gameOverCanvas": "GameOver", "levelCompleteCanvas": "LevelComplete",
              "resetButton": "Hud/Reset", "menuButton": "Hud/Menu", "bikeStartingPoint": "BikeStart",
              "soundsObject": "Sounds", "loadingScreenCanvas": "Loading", "fadeBlackImageCanvas": "Fade",
              "music": "LevelMusic", "pointsEarnedText": "LevelComplete/Dim/Card/Earned",
              "postLevelPopUp": "PostLevelPopUp"}
    return {"name": "GameController", "tag": "GameController", "components": [
        fields, {"type": "EnergyManager", "energyBarFill": "Hud/EnergyBar/Track/Fill"}]}


def music():
    return {"name": "LevelMusic", "components": [{"type": "AudioSource", "clip": "levelMusic", "loop": True,
                                                  "volume": 0.5, "group": "music"}]}


def interface(pop_up_at, first_back=()):
    """pop_up_at: where the rider's platform stands, clear of the course;
    first_back: buttons the back key presses before any other (a card over the level)."""
    return [
        post_level_pop_up(pop_up_at, main_camera="Camera", stage_x=-1.3),
        {"template": "MissionHud", "name": "Hud"},
        {"template": "MissionPauseMenu", "name": "PauseMenu", "active": False},
        {"template": "MissionLevelComplete", "name": "LevelComplete", "active": False},
        {"template": "MissionGameOver", "name": "GameOver", "active": False},
        {"template": "MissionFade", "name": "Fade", "active": False},
        {"template": "MissionLoading", "name": "Loading", "active": False},
        {"name": "AdmobManager", "components": [{"type": "AdMobManager"}]},
        # The back key resumes from the pause panel, leaves from the end panels
        # and pauses during play.
        back_key(list(first_back) + ["PauseMenu/Dim/Card/Resume", "LevelComplete/Dim/Card/Menu", "GameOver/Dim/Card/Menu", "Hud/Menu"]),
    ]


# --- course pieces ------------------------------------------------------------------

def checkpoint_template():
    post = mat([0.2, 0.22, 0.26, 1])
    flag = mat([0.16, 0.52, 0.95, 1], pattern="checker", patternColour=[0.95, 0.95, 0.95, 1], patternCells=4)
    return {"name": "CheckpointGate", "components": [
        {"type": "RespawnCheckpoint"}, {"type": "BoxCollider", "isTrigger": True, "size": [10, 5, 2]}],
        "children": [
            obj("PostL", (-5.2, 1.5, 0), None, [shape("box", [0.5, 5, 0.5], post), {"type": "BoxCollider",
                                                                                   "size": [0.5, 5, 0.5]}]),
            obj("PostR", (5.2, 1.5, 0), None, [shape("box", [0.5, 5, 0.5], post), {"type": "BoxCollider",
                                                                                  "size": [0.5, 5, 0.5]}]),
            obj("Banner", (0, 3.6, 0), None, [shape("box", [10.9, 0.9, 0.2], flag)])]}


def ring_template():
    glow = [1.0, 0.82, 0.16, 1]
    return {"name": "LevelRing", "components": [
        {"type": "PointRingLevel"}, {"type": "BoxCollider", "isTrigger": True, "size": [4.2, 4.2, 1.6]}],
        "children": [obj("Ring", (0, 0, 0), [90, 0, 0],
                         [shape("ring", [4.2, 1, 4.2], shining(glow, 0.9, doubleSided=True),
                                innerRatio=0.8, segments=32, castShadows=False), meaning("ring", 0.9)])]}


def fall_volume(name, centre, size):
    """A trigger under the course: the bike falling in loses energy and starts over."""
    return obj(name, centre, None, [{"type": "FallTrigger"}, {"type": "BoxCollider", "isTrigger": True,
                                                               "size": list(size)}])


def templates():
    return {
        "MissionMotorbike": bike_template(),
        "MissionHud": hud_template(),
        "MissionPauseMenu": pause_template(),
        "MissionLevelComplete": level_complete_template(),
        "MissionGameOver": game_over_template(),
        "MissionFade": fade_template(),
        "MissionLoading": loading_template(),
        "CheckpointGate": checkpoint_template(),
        "LevelRing": ring_template(),
    }


def animations():
    return {"EnemyCounter": counter_animation(), "StartText": start_text_animation()}
