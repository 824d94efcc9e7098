#!/usr/bin/env python3
"""Writes the transport mode's scenes and templates:

  assets/scenes/Level1.json (harbour), Level2.json (mountain road),
                Level3.json (old town), LevelSelectTransport.json
  assets/templates/CargoCrate.json, DropZone.json, GuideArrow.json,
                   TransportHud.json, TransportLevelComplete.json, TransportGameOver.json

Run it again after changing a level here: python3 levels/transport/make_scenes.py
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "courses"))

import harbour  # noqa: E402
import level_select  # noqa: E402
import mountain_road  # noqa: E402
import old_town  # noqa: E402
import transport_kit  # noqa: E402




write = transport_kit.asset_writer(" (written by levels/transport/make_scenes.py: change the level there)")


def main():
    for name, template in transport_kit.templates().items():
        write(f"templates/{name}.json", template)
    write("scenes/Level1.json", harbour.scene())
    write("scenes/Level2.json", mountain_road.scene())
    write("scenes/Level3.json", old_town.scene())
    write("scenes/LevelSelectTransport.json", level_select.scene())


if __name__ == "__main__":
    main()
