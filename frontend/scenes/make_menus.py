#!/usr/bin/env python3
"""Writes the front end's scenes, the rider templates and their animations:

  assets/scenes/ConsentCheck.json (the first scene), SplashScene.json, MainMenu.json,
               WorldSelect.json, CharacterSelect.json, PostLevel.json
  assets/templates/RiderBlue.json, RiderOrange.json, RiderTeal.json,
                  ResumePanel.json (over a ride the player left),
                  SettingsPanel.json (opened over menus and pauses)
  assets/animations/RiderPoses.json, PostLevelCamera.json

The mode menu "GameMode" is written with the point runs by
levels/courses/make_scenes.py. Run again after a change here:
python3 frontend/scenes/make_menus.py
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(ROOT, "levels", "courses"))

from make_scenes import asset_writer  # noqa: E402
import menus  # noqa: E402
import riders  # noqa: E402
import settings_panel  # noqa: E402


write = asset_writer(" (written by frontend/scenes/make_menus.py: change the menu there)")


def main():
    for name, template in riders.templates().items():
        write(f"templates/{name}.json", template)
    write("templates/ResumePanel.json", menus.resume_panel())
    write("templates/SettingsPanel.json", settings_panel.template())
    write("animations/RiderPoses.json", riders.poses())
    write("animations/PostLevelCamera.json", menus.post_level_camera_animation())
    write("scenes/ConsentCheck.json", menus.consent_check())
    write("scenes/SplashScene.json", menus.splash())
    write("scenes/MainMenu.json", menus.main_menu())
    write("scenes/WorldSelect.json", menus.world_select())
    write("scenes/CharacterSelect.json", menus.character_select())
    write("scenes/PostLevel.json", menus.post_level())


if __name__ == "__main__":
    main()
