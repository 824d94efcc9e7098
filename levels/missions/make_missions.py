#!/usr/bin/env python3
"""Writes the mission mode's scenes, templates and animations:

  assets/scenes/Levelw1l1.json ... Levelw1l4.json, Levelw2l1.json ... Levelw2l4.json,
               LevelSelectWorld1.json, LevelSelectWorld2.json, Story.json
  assets/templates/MissionMotorbike.json, MissionHud.json, MissionPauseMenu.json, MissionLevelComplete.json,
                   MissionGameOver.json, MissionFade.json, MissionLoading.json,
                   CheckpointGate.json, LevelRing.json (the energy pick-up is combat's)
  assets/animations/EnemyCounter.json, StartText.json

Run it again after changing a level here: python3 levels/missions/make_missions.py
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, "..", "courses"))

from make_scenes import asset_writer  # noqa: E402
import level_select  # noqa: E402
import mission_kit  # noqa: E402
import mission_levels  # noqa: E402
import story  # noqa: E402



write = asset_writer(" (written by levels/missions/make_missions.py: change the level there)")


def main():
    for name, data in mission_kit.templates().items():
        write(f"templates/{name}.json", data)
    for name, data in mission_kit.animations().items():
        write(f"animations/{name}.json", data)
    for world in (1, 2):
        for number in range(1, mission_levels.level_count(world) + 1):
            scene, enemies = mission_levels.level(world, number)
            write(f"scenes/Levelw{world}l{number}.json", scene)
            print("  enemies:", enemies)
        write(f"scenes/LevelSelectWorld{world}.json", level_select.scene(world, mission_levels.level_count(world)))
    write("scenes/Story.json", story.scene())


if __name__ == "__main__":
    main()
