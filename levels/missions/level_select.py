"""The level lists of the two worlds: a card per level, the first always
open, the others greyed until the level before them is won."""

from mission_levels import WORLDS
from ui_kit import (BLUE, DIM, GREY, ORANGE, PANEL, WHITE, YELLOW, binding, button, element, image, label,
                    loading_overlay)

ACCENT = {1: ORANGE, 2: BLUE}


def level_card(world, number, x, enemies):
    name = f"Level{number}"
    caption = [label("Number", str(number), 72, anchor="top", position=(0, 22), box=(200, 86), bold=True),
               label("Enemies", f"{enemies} enemies", 24, anchor="bottom", position=(0, -18), box=(200, 30),
                     colour=[0.9, 0.92, 0.95, 1])]
    if number == 1:
        # The first level of each world never locks; world 1's starts with the story.
        kind = "FirstLevelButtonLoadStoryScene" if world == 1 else "FirstLevelButtonStandard"
        controller = {"type": kind}
        if world != 1:
            controller.update({"worldNumber": world, "loadingScreen": "Loading"})
    else:
        kind = "LevelButtonStandard"
        controller = {"type": kind, "levelNumber": number, "worldNumber": world, "loadingScreen": "Loading"}
    card = element(name, "centre", (x, 10), (220, 240),
                   [image(ACCENT[world], cornerRadius=22, outlineColour=[0, 0, 0, 0.5], outlineThickness=3),
                    {"type": "Button", "onClick": [binding(name, kind, "OnLevelButtonClicked")]}, controller],
                   caption + [element("Play", "centre", (0, 34), (56, 56),
                                      [image(WHITE, shape="icon", icon="play", catchesPointer=False)])])
    return card


def scene(world, count):
    world_data, plans = WORLDS[world]
    step = 250
    first = -step * (count - 1) / 2
    cards = [level_card(world, n, first + step * (n - 1), sum(p.enemies() for p in plans[n - 1]))
             for n in range(1, count + 1)]
    back_owner = "Level1"
    back_kind = "FirstLevelButtonLoadStoryScene" if world == 1 else "FirstLevelButtonStandard"
    canvas = {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        element("Backdrop", "stretch", (0, 0), (0, 0), [image([0.07, 0.09, 0.13, 1])], [
            element("Band", "bottom", (0, 0), (1280, 200), [image(list(ACCENT[world][:3]) + [0.18])])]),
        label("Title", f"WORLD {world}: {world_data.name.upper()}", 60, anchor="top", position=(0, 40), box=(1100, 80),
              colour=ACCENT[world], bold=True),
        label("Line", "Pick a level. Win one to open the next.", 30, anchor="top", position=(0, 126),
              box=(1000, 40), colour=[0.85, 0.88, 0.92, 1]),
        element("Levels", "centre", (0, 0), (0, 0), [], cards),
        label("Locked", "Grey levels are still locked.", 26, anchor="bottom", position=(0, -150), box=(900, 34),
              colour=[0.7, 0.74, 0.8, 1]),
        button("Back", "bottomLeft", (32, -28), (200, 100), GREY,
               [binding(f"Canvas/Levels/{back_owner}", back_kind, "BackToMainMenu")], caption="BACK",
               icon="arrowLeft", icon_size=40, caption_size=26),
    ]}
    loading = {"name": "Loading", "active": False, "components": [{"type": "Canvas", "sortOrder": 100}],
               "children": [dict(loading_overlay("Overlay"), active=True)]}
    return {"about": f"Level list of world {world}: {count} levels, the first always open",
            "objects": [{"name": "Camera", "components": [{"type": "Camera"}]}, canvas, loading,
                        {"name": "AdmobManager", "components": [{"type": "AdMobManager"}]}]}
