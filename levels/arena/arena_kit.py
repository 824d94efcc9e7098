"""What the arena and the training area take from the mission levels: the
HUD, the panels, the fade and the loading overlay, bound to their own level
manager instead of the mission's; the manager objects; the shared scene parts
(sun, sky, camera, sounds, pools, skid marks)."""

import copy
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
for folder in (("..", "courses"), ("..", "missions"), ("..", "..", "combat", "range")):
    sys.path.insert(0, os.path.join(HERE, *folder))

from course_kit import obj  # noqa: E402
import combat_kit  # noqa: E402
import mission_kit  # noqa: E402
from menus import post_level_pop_up  # noqa: E402
from mission_kit import DARK_BUTTON, END_PANEL, earned_line  # noqa: E402
from ui_kit import BLUE, ORANGE, TEAL, YELLOW, back_key  # noqa: E402

FIGHT = "GameManagerFightMode"
TRAINING = "GameManagerTrainingArea"


def bound_to(manager, data):
    """A copy of mission data whose buttons call `manager` instead."""
    data = copy.deepcopy(data)

    def walk(node):
        if isinstance(node, dict):
            if node.get("component") == mission_kit.MANAGER:
                node["component"] = manager
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)
    walk(data)
    return data


def panel(manager, name, title, line, accent, rows, sort_order=10, **placing):
    return bound_to(manager, mission_kit.panel_template(name, title, line, accent, rows, sort_order, **placing))


def restart_and_menu(first_colour):
    return [("Restart", "RESTART", "restart", "OnClickRestart_PostLevelPopUp", None, first_colour),
            ("Menu", "MENU", "home", "OnClickMenu_PostLevelPopUp", None, DARK_BUTTON)]


def pause(manager, name, line):
    return panel(manager, name, "PAUSED", line, TEAL, mission_kit.pause_rows(), sort_order=20)


def training_hud():
    """The combat HUD without the energy bar (nothing here costs energy), with
    the mission HUD's driving controls, counter, reset and pause."""
    hud = combat_kit.combat_hud_template()
    hud["name"] = "TrainingHud"
    hud["children"] = [c for c in hud["children"] if c["name"] != "EnergyBar"]
    hud["children"] += bound_to(TRAINING, mission_kit.hud_template())["children"]
    return hud


def templates():
    arena_hud = bound_to(FIGHT, mission_kit.hud_template())
    arena_hud["name"] = "ArenaHud"
    return {
        "ArenaHud": arena_hud,
        "ArenaPauseMenu": pause(FIGHT, "ArenaPauseMenu", "The arena waits for you."),
        # The arena offers a restart and the enemy-number screen: nothing to go "next" to.
        # Its end panels stand aside for the rider on its platform, as a mission's do.
        "ArenaLevelComplete": panel(FIGHT, "ArenaLevelComplete", "ARENA CLEARED!", "Every enemy is down.", YELLOW,
                                    restart_and_menu(BLUE), extra=[earned_line()], **END_PANEL),
        "ArenaGameOver": panel(FIGHT, "ArenaGameOver", "GAME OVER", "Out of energy.", ORANGE,
                               restart_and_menu(BLUE), **END_PANEL),
        "TrainingHud": training_hud(),
        "TrainingPauseMenu": pause(TRAINING, "TrainingPauseMenu", "The targets wait for you."),
        # "Next" leads to the mode menu, to pick what to play next.
        "TrainingLevelComplete": panel(TRAINING, "TrainingLevelComplete", "TRAINING DONE!", "Every target is down.",
                                       YELLOW, [("Next", "MODES", "arrowRight", "OnClickNextLevel_PostLevelPopUp", None,
                                                 BLUE)] + restart_and_menu(DARK_BUTTON)),
    }


def interface(prefix, with_game_over, pop_up_at=None):
    """The HUD, the panels, the fade, the loading overlay, the advert manager and
    the back key; pop_up_at: where the rider's platform stands, clear of the map."""
    objects = [post_level_pop_up(pop_up_at, main_camera="Camera", stage_x=-1.3)] if pop_up_at else []
    objects += [{"template": f"{prefix}Hud", "name": "Hud"},
               {"template": f"{prefix}PauseMenu", "name": "PauseMenu", "active": False},
               {"template": f"{prefix}LevelComplete", "name": "LevelComplete", "active": False}]
    ends = ["LevelComplete/Dim/Card/Menu"]
    if with_game_over:
        objects.append({"template": "ArenaGameOver", "name": "GameOver", "active": False})
        ends.append("GameOver/Dim/Card/Menu")
    objects += [{"template": "MissionFade", "name": "Fade", "active": False},
                {"template": "MissionLoading", "name": "Loading", "active": False},
                {"name": "AdmobManager", "components": [{"type": "AdMobManager"}]},
                back_key(["PauseMenu/Dim/Card/Resume"] + ends + ["Hud/Menu"])]
    return objects


def level_fields(manager):
    return {"type": manager, "playerBikes": ["MissionMotorbike"], "enemiesText": "Hud/Enemies/Value",
            "uiCanvas": "Hud", "levelCompleteCanvas": "LevelComplete", "resetButton": "Hud/Reset",
            "menuButton": "Hud/Menu", "bikeStartingPoint": "BikeStart", "soundsObject": "Sounds",
            "loadingScreenCanvas": "Loading", "fadeBlackImageCanvas": "Fade", "music": "LevelMusic"}


def fight_controller():
    fields = dict(level_fields(FIGHT), energyManager="GameController", gameOverCanvas="GameOver",
                  enemySpawner="Spawner", pointsEarnedText="LevelComplete/Dim/Card/Earned",
                  postLevelPopUp="PostLevelPopUp")
    return {"name": "GameController", "tag": "GameController", "components": [
        fields, {"type": "EnergyManager", "energyBarFill": "Hud/EnergyBar/Track/Fill"}]}


def training_controller():
    fields = dict(level_fields(TRAINING), trainingObjectSpawner="TargetSpawner")
    return {"name": "GameController", "tag": "GameController", "components": [fields]}


def setting(sun_rotation, intensity, colour, sky, camera_at):
    """Sun, sky, the chase camera, the sounds, the music, the pools and the skid marks."""
    return [
        obj("Sun", (0, 0, 0), sun_rotation, [{"type": "SunLight", "intensity": intensity, "colour": list(colour),
                                               "shadowDistance": 70}]),
        {"name": "Sky", "components": [dict({"type": "Atmosphere"}, **sky)]},
        {"template": "ChaseCamera", "name": "Camera", "position": list(camera_at)},
        mission_kit.sounds(),
        mission_kit.music(),
        {"template": "EnemyObjectPools", "name": "ObjectPools"},
        {"name": "Skidmarks", "components": [
            {"type": "DynamicMesh"}, {"type": "Skidmarks"},
            {"type": "MeshView", "shape": "none", "castShadows": False,
             "materials": [{"colour": [0.05, 0.05, 0.06, 0.8], "blend": "alpha", "lit": False,
                            "receiveShadows": False}]}]},
    ]
