#!/usr/bin/env python3
"""Writes the fight arena's and the training area's scenes and templates:

  assets/scenes/FightMap.json, FightMap2.json, EnemyNumSelectFightMode.json, MapSelectFightMode.json,
               TrainingArea.json
  assets/templates/ArenaHud.json, ArenaPauseMenu.json, ArenaLevelComplete.json, ArenaGameOver.json,
                   TrainingHud.json, TrainingPauseMenu.json, TrainingLevelComplete.json,
                   PracticeBoard.json, PracticeDrum.json
(the fade, the loading overlay and the bike are the missions')

Run it again after changing a map here: python3 levels/arena/make_arena.py
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, "..", "courses"))

from make_scenes import asset_writer  # noqa: E402
import arena_kit  # noqa: E402
import fight_maps  # noqa: E402
import fight_menus  # noqa: E402
import training_area  # noqa: E402



write = asset_writer(" (written by levels/arena/make_arena.py: change it there)")


def main():
    for name, data in dict(arena_kit.templates(), **training_area.templates()).items():
        write(f"templates/{name}.json", data)
    for name in fight_maps.MAPS:
        write(f"scenes/{name}.json", fight_maps.scene(name))
    write("scenes/EnemyNumSelectFightMode.json", fight_menus.enemy_number_scene())
    write("scenes/MapSelectFightMode.json", fight_menus.map_scene())
    write("scenes/TrainingArea.json", training_area.scene())


if __name__ == "__main__":
    main()
