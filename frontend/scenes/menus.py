"""The front end's scenes: the first scene with the consent check, the splash,
the main menu, the world selection, the character screen with the shield
upgrade, and a small stage for the post-level pop-up."""

from course_kit import GROUND_Y, mat, obj, shape
from ui_kit import BLUE, DIM, ORANGE, PANEL, WHITE, YELLOW, back_key, binding, button, element, image, label
import consent_panel
import hud
import mode_menu
import riders
from settings_panel import settings_button

GREY = [0.36, 0.40, 0.46, 1]
SOFT = [0.85, 0.88, 0.92, 1]


def logo(y=-40, size=96):
    return [label("Logo", "NITRO OUTRIDER", size, anchor="centre", position=(0, y), box=(1200, size * 1.4), bold=True,
                  outline=4, outlineColour=[0.05, 0.07, 0.12, 1]),
            element("Stripe", "centre", (0, y + size * 0.75), (520, 10), [image(ORANGE, cornerRadius=5)])]


def adverts():
    return {"name": "AdmobManager", "components": [{"type": "AdMobManager"}]}


# --- the first scene -----------------------------------------------------------

def consent_check():
    return {
        "about": "First scene: asks for advert consent when the stored answer is missing, invalid or old, "
                 "then the splash",
        "objects": mode_menu.backdrop() + [
            adverts(),
            {"name": "ConsentCheck", "components": [
                {"type": "ConsentCheckLoadScene", "consent": "ConsentPopUp", "consentPopUp": "ConsentPopUp"}]},
            {"name": "Title", "components": [{"type": "Canvas"}], "children": logo()},
            consent_panel.canvas("ConsentPopUp", False),
        ],
    }


def splash():
    return {
        "about": "Splash: the title for four seconds, then the main menu",
        "objects": mode_menu.backdrop() + [
            {"name": "Splash", "components": [{"type": "SplashScript"}]},
            {"name": "Title", "components": [{"type": "Canvas"}], "children": logo() + [
                label("Tagline", "ride, fight, fly", 40, anchor="centre", position=(0, 60), box=(800, 56),
                      colour=SOFT),
                element("Spinner", "bottom", (0, -60), (56, 56),
                        [image(YELLOW, shape="arc", thickness=7, startDegrees=0, endDegrees=270)]),
            ]},
        ],
    }


# --- the main menu -------------------------------------------------------------

def menu_button(name, y, caption, op, colour=GREY, icon=None, size=(360, 96)):
    return button(name, "right", (-150, y), size, colour, [binding("MainMenuController", "MainMenu", op)],
                  caption=caption, caption_size=32)


def main_menu():
    side = element("Side", "left", (60, 0), (520, 600), [], [
        label("Logo", "NITRO", 100, anchor="top", position=(0, 110), box=(520, 120), bold=True, outline=4,
              outlineColour=[0.05, 0.07, 0.12, 1]),
        label("Logo2", "OUTRIDER", 100, anchor="top", position=(0, 220), box=(520, 120), bold=True, outline=4,
              outlineColour=[0.05, 0.07, 0.12, 1], colour=ORANGE),
    ])
    canvas = {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
        side,
        button("Play", "right", (-150, -214), (360, 130), BLUE,
               [binding("MainMenuController", "MainMenu", "PlayGame")], caption="PLAY", caption_size=54,
               icon=None),
        menu_button("Rate", -70, "RATE THE GAME", "RateGame"),
        menu_button("MoreGames", 42, "MORE GAMES", "MoreGamesLoad"),
        menu_button("Privacy", 154, "PRIVACY", "OpenPrivacySettings"),
        menu_button("Quit", 266, "QUIT", "ExitGame", colour=[0.22, 0.24, 0.28, 1]),
        mode_menu.music_switch("Menu"),
        settings_button("Settings", "topRight", (-24, 136), (100, 100)),
    ]}
    return {
        "about": "Main menu: play, rate, more games, privacy settings, quit, settings and the music button",
        "objects": mode_menu.backdrop() + [
            {"name": "MainMenuController", "components": [
                {"type": "MainMenu", "loadingScreen": "LoadingScreen", "consentPopUpCanvas": "PrivacySettings"}]},
            canvas,
            consent_panel.canvas("PrivacySettings", True),
            store_notice(),
            hud.loading_canvas(),
            # The notice is a panel too: the back key closes it before it leaves the game.
            back_key(["StoreNotice/Panel", "Menu/Quit"], wait_for=["PrivacySettings"]),
        ],
    }


def store_notice():
    """Told once when this device cannot keep progress: low on the screen, clear of the buttons on the right."""
    panel = element("Panel", "bottomLeft", (40, -40), (640, 72),
                    [image(DIM, cornerRadius=16),
                     {"type": "Button", "onClick": [binding("StoreNotice", "StoreNotice", "Dismiss")]}],
                    [label("Message", "Progress can't be saved on this device", 28)], active=False)
    return {"name": "StoreNotice", "components": [{"type": "Canvas"}, {"type": "StoreNotice",
                                                                        "panel": "StoreNotice/Panel"}],
            "children": [panel]}


# --- world selection -------------------------------------------------------------

def world_card(name, x, accent, title, lines, op):
    return element(name, "centre", (x, 30), (420, 360),
                   [image(PANEL, cornerRadius=28, outlineColour=accent, outlineThickness=5),
                    {"type": "Button", "onClick": [binding("WorldMenu", "WorldSelect", op)]}], [
                       element("Band", "top", (0, 10), (370, 8), [image(accent, cornerRadius=4, catchesPointer=False)]),
                       element("Icon", "top", (0, 44), (110, 110),
                               [image(accent, shape="icon", icon="star", catchesPointer=False)]),
                       label("Title", title, 52, anchor="top", position=(0, 172), box=(400, 64), bold=True),
                       label("Line1", lines[0], 26, anchor="top", position=(0, 246), box=(400, 34), colour=SOFT),
                       label("Line2", lines[1], 26, anchor="top", position=(0, 282), box=(400, 34), colour=SOFT),
                   ])


def world_select():
    canvas = {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
        label("Title", "CHOOSE A WORLD", 60, anchor="top", position=(0, 30), box=(900, 76), bold=True),
        world_card("World1", -240, BLUE, "WORLD 1", ["the first missions:", "learn to ride and shoot"], "PlayWorld1"),
        world_card("World2", 240, ORANGE, "WORLD 2", ["tougher enemies,", "longer levels"], "PlayWorld2"),
        mode_menu.back_button("WorldMenu", "WorldSelect", "BackToCharacterSelect"),
        mode_menu.music_switch("Menu"),
    ]}
    return {
        "about": "World selection: world 1 or 2 of the missions, or back to the riders",
        "objects": mode_menu.backdrop() + [
            {"name": "WorldMenu", "components": [{"type": "WorldSelect"}]},
            canvas,
            back_key(["Menu/Back"]),
        ],
    }


# --- the character screen --------------------------------------------------------

def stage():
    """A round stage in a quiet studio the riders stand on, one at a time."""
    return [
        {"name": "Sun", "rotation": [40, -30, 0], "components": [{"type": "SunLight", "shadowDistance": 20}]},
        {"name": "Sky", "components": [{"type": "Atmosphere", "fogStart": 30, "fogEnd": 120,
                                         "skyZenith": [0.16, 0.22, 0.34], "skyHorizon": [0.46, 0.52, 0.62]}]},
        obj("StageCamera", (0, 1.35, -3.9), [7, 0, 0], [{"type": "Camera", "fieldOfView": 50}]),
        obj("Floor", (0, 0, 0), None, [shape("plane", [60, 1, 60], mat([0.30, 0.33, 0.38, 1]))]),
        obj("Stage", (0, 0.06, 0), None, [shape("cylinder", [2.4, 0.12, 2.4], mat([0.18, 0.2, 0.24, 1]),
                                                 segments=24)], [
            obj("Rim", (0, 0.065, 0), None, [shape("ring", [2.5, 1, 2.5], mat(ORANGE, emission=[0.4, 0.2, 0]),
                                                  innerRatio=0.9, segments=32, castShadows=False)])]),
    ]


def counter_box(name, anchor, position, caption, value_path_name):
    return element(name, anchor, position, (240, 100),
                   [image(PANEL, cornerRadius=16, outlineColour=YELLOW, outlineThickness=3)], [
                       label("Caption", caption, 22, anchor="top", position=(0, 8), box=(230, 26), colour=YELLOW,
                             bold=True),
                       label(value_path_name, "0", 50, anchor="bottom", position=(0, -4), box=(230, 62), bold=True),
                   ])


def upgrade_panel():
    """The shield: its price on a button, and the owned mark once bought."""
    up = lambda op: [binding("Upgrades", "CharacterUpgrades", op)]
    return element("ShieldPanel", "bottomLeft", (24, -24), (430, 210),
                   [image(PANEL, cornerRadius=22, outlineColour=BLUE, outlineThickness=3)], [
                       element("Icon", "topLeft", (20, 20), (72, 72), [image(BLUE, shape="icon", icon="shield")]),
                       label("Title", "SHIELD", 36, anchor="topLeft", position=(108, 18), box=(300, 44), bold=True,
                             align="left"),
                       label("Line", "halves every hit you take", 24, anchor="topLeft", position=(108, 62),
                             box=(310, 30), colour=SOFT, align="left"),
                       button("Buy", "bottom", (0, -18), (390, 96), ORANGE, up("ShieldUpgradeButtonClicked"),
                              caption="BUY  2000", caption_size=34),
                       element("Owned", "bottom", (0, -18), (390, 96),
                               [image([0.10, 0.45, 0.85, 1], cornerRadius=18)], [
                                   element("Check", "left", (24, 0), (56, 56),
                                           [image(WHITE, shape="icon", icon="check")]),
                                   label("Caption", "SHIELD OWNED", 34, bold=True)], active=False),
                   ])


def modal(name, colour, title, line, buttons):
    card = element("Card", "centre", (0, 0), (640, 340),
                   [image(PANEL, cornerRadius=26, outlineColour=colour, outlineThickness=4)], [
                       label("Title", title, 44, anchor="top", position=(0, 34), box=(600, 56), bold=True),
                       label("Line", line, 28, anchor="top", position=(0, 104), box=(600, 80), colour=SOFT,
                             wrap=True),
                   ] + buttons)
    return {"name": name, "active": False, "components": [{"type": "Canvas", "sortOrder": 20}],
            "children": [element("Dim", "stretch", (0, 0), (0, 0), [image(DIM)], [card])]}


def character_select():
    up = lambda op: [binding("Upgrades", "CharacterUpgrades", op)]
    carousel = lambda op: [binding("Carousel", "CharacterSelectScript", op)]
    shown = [{"template": name, "name": name, "position": [0, 0.12, 0], "rotation": [0, 195, 0]}
             for name, _, _ in riders.RIDERS]
    canvas = {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
        label("Title", "CHOOSE YOUR RIDER", 56, anchor="top", position=(0, 26), box=(900, 70), bold=True),
        counter_box("Points", "topRight", (-24, 20), "POINTS", "Value"),
        button("Prev", "centre", (-330, -20), (110, 140), PANEL, carousel("ShowPrevCharacter"), icon="arrowLeft",
               icon_size=64),
        button("Next", "centre", (330, -20), (110, 140), PANEL, carousel("ShowNextCharacter"), icon="arrowRight",
               icon_size=64),
        button("Ride", "bottomRight", (-24, -24), (300, 120), BLUE, carousel("LoadNextScene"), caption="RIDE",
               caption_size=50),
        upgrade_panel(),
        mode_menu.back_button("Carousel", "CharacterSelectScript", "LoadMainMenu"),
    ]}
    confirm = modal("ConfirmUpgrade", BLUE, "BUY THE SHIELD?", "2000 points for a shield that halves every hit.", [
        button("Yes", "bottom", (-150, -30), (260, 100), BLUE, up("YesActivateUpgradeClicked"), caption="YES",
               caption_size=40),
        button("No", "bottom", (150, -30), (260, 100), GREY, up("HideConfirmUpgradePanel"), caption="NO",
               caption_size=40)])
    short = modal("NotEnoughPoints", ORANGE, "NOT ENOUGH POINTS",
                  "Finish missions, arenas and runs to earn the 2000 points.", [
                      button("Ok", "bottom", (0, -30), (260, 100), GREY, up("HideNotEnoughPointsPanel"), caption="OK",
                             caption_size=40)])
    return {
        "about": "Character screen: a carousel of riders, the shield upgrade, then the worlds",
        "objects": stage() + [
            {"name": "Riders", "children": shown},
            {"name": "Carousel", "components": [
                {"type": "CharacterSelectScript", "playerCharacters": ["Riders/" + n for n, _, _ in riders.RIDERS],
                 "pointsText": "Menu/Points/Value"}]},
            {"name": "Upgrades", "components": [
                {"type": "CharacterUpgrades", "pointsText": "Menu/Points/Value",
                 "shieldUpgradeButton": "Menu/ShieldPanel/Buy", "activatedUpgradeImage": "Menu/ShieldPanel/Owned",
                 "confirmUpgradePanel": "ConfirmUpgrade", "notEnoughPointsPanel": "NotEnoughPoints"}]},
            canvas, confirm, short,
            back_key(["ConfirmUpgrade/Dim/Card/No", "NotEnoughPoints/Dim/Card/Ok", "Menu/Back"]),
        ],
    }


# --- the post-level pop-up ---------------------------------------------------------

def post_level_camera_animation():
    """The game-over move: the camera draws back and down, then tells the pop-up."""
    return {
        "clips": [{"name": "GameOverMove", "length": 2.0, "tracks": [
            {"property": "position", "keys": [[0, [0, 1.4, -3.4]], [2.0, [0, 2.6, -5.0]]]},
            {"property": "rotation", "keys": [[0, [6, 0, 0]], [2.0, [18, 0, 0]]]}],
            "events": [{"time": 2.0, "call": "CameraAnimationFinished"}]}],
        "layers": [{"name": "Base", "defaultState": "Still", "states": [
            {"name": "Still"}, {"name": "CameraGameOver", "clip": "GameOverMove"}]}],
    }


def post_level_pop_up(position, main_camera="MainCamera", stage_x=0.0):
    """stage_x moves the platform and the rider sideways in the pop-up's view,
    clear of a panel beside them."""
    x, y, z = position
    return obj("PostLevelPopUp", (x, y, z), None, [
        {"type": "PostLevelPopUp", "cameraPostLevel": "PostLevelPopUp/CameraPostLevel", "mainCamera": main_camera,
         "bikeCameraScript": main_camera, "platform": "PostLevelPopUp/Platform",
         "levelCompPlatformColor": [1.0, 0.83, 0.18, 1], "standingPoint1": "PostLevelPopUp/StandingPoint1",
         "standingPoint2": "PostLevelPopUp/StandingPoint2",
         "characterModels": [name for name, _, _ in riders.RIDERS]}], [
        obj("CameraPostLevel", (0, 1.4, -3.4), [6, 0, 0], [
            {"type": "Camera", "fieldOfView": 50, "depth": 1},
            {"type": "AnimationStateMachine", "animations": "PostLevelCamera"},
            {"type": "CameraPostLevel"}]),
        obj("Platform", (stage_x, 0.1, 0), None, [
            {"type": "MeshView", "shape": "cylinder", "size": [2.2, 0.2, 2.2], "segments": 24,
             "materials": [{"colour": [0.18, 0.2, 0.24, 1]}, {"colour": [0.45, 0.5, 0.58, 1]}]}]),
        obj("StandingPoint1", (stage_x, 0.2, 0), None),
        obj("StandingPoint2", (stage_x, 0.2, 0), None),
    ])


def post_level():
    canvas = {"name": "Try", "components": [{"type": "Canvas"}], "children": [
        button("Win", "bottomLeft", (24, -24), (240, 100), BLUE,
               [binding("PostLevelPopUp", "PostLevelPopUp", "LevelCompletedShow")], caption="WIN", caption_size=40),
        button("Loss", "bottomRight", (-24, -24), (240, 100), GREY,
               [binding("PostLevelPopUp", "PostLevelPopUp", "GameOverShow")], caption="LOSS", caption_size=40),
    ]}
    return {
        "about": "The post-level pop-up on its own: WIN and LOSS show the chosen rider cheering or crying",
        "objects": [
            {"name": "Sun", "rotation": [40, -30, 0], "components": [{"type": "SunLight", "shadowDistance": 30}]},
            {"name": "Sky", "components": [{"type": "Atmosphere", "fogStart": 40, "fogEnd": 200}]},
            obj("MainCamera", (0, 6, -12), [20, 0, 0], [{"type": "Camera"}, {"type": "BikeCamera"}],
                tag="MainCamera"),
            obj("Ground", (0, 0, 0), None, [shape("plane", [200, 1, 200], mat([0.44, 0.62, 0.32, 1]))]),
            *[{"template": "PineTree" if i % 2 else "RoundTree", "name": f"Tree{i}", "position": [x, 0, z],
               "scale": s} for i, (x, z, s) in enumerate([(-7, 9, 1.2), (6, 12, 1.4), (-12, 20, 1.6), (11, 24, 1.3),
                                                         (0, 30, 1.8)])],
            post_level_pop_up((0, 0, 0)),
            canvas,
        ],
    }


def resume_panel():
    """Put over a frozen ride by AwayPause when the player left the game; only
    its button starts the ride again."""
    panel = modal("ResumePanel", BLUE, "PAUSED", "The ride waits until you are back.", [
        button("Resume", "bottom", (-150, -34), (270, 110), BLUE, [binding("ResumePanel", "ResumePanel", "Resume")],
               caption="RESUME", icon="play", icon_size=40),
        settings_button("Settings", "bottom", (150, -34), (270, 110), caption="SETTINGS", colour=GREY)])
    del panel["active"]
    panel["components"].append({"type": "ResumePanel"})
    panel["components"][0]["sortOrder"] = 40
    return panel
