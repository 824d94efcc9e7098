"""The story before the first mission: three illustrated panels and the way
in. The pictures are drawn from interface shapes, so they scale with the
screen like everything else."""

from ui_kit import BLUE, GREY, ORANGE, PANEL, WHITE, YELLOW, binding, button, element, image, label, loading_overlay

SAND = [0.86, 0.68, 0.44, 1]
ROCK = [0.66, 0.38, 0.24, 1]
SKY = [0.36, 0.58, 0.86, 1]
NIGHT = [0.10, 0.14, 0.26, 1]
ENEMY = [0.98, 0.55, 0.12, 1]


def shape_(name, position, size, colour, kind="rect", **extra):
    """A piece of a picture, placed with y up from the picture's middle."""
    return element(name, "centre", (position[0], -position[1]), size,
                   [image(colour, shape=kind, catchesPointer=False, **extra)])


def picture_mesa():
    """The outpost on the mesa, the bike waiting by it."""
    return [shape_("Sky", (0, 0), (320, 210), SKY), shape_("Sun", (100, 70), (54, 54), YELLOW, "circle"),
            shape_("MesaL", (-80, -10), (140, 90), ROCK, "triangle"),
            shape_("MesaR", (70, -20), (180, 70), ROCK, "triangle"),
            shape_("Ground", (0, -70), (320, 60), SAND),
            shape_("Outpost", (-60, -46), (70, 40), [0.9, 0.9, 0.88, 1]),
            shape_("WheelB", (40, -64), (24, 24), [0.1, 0.1, 0.12, 1], "circle"),
            shape_("WheelF", (84, -64), (24, 24), [0.1, 0.1, 0.12, 1], "circle"),
            shape_("Frame", (62, -52), (54, 14), BLUE, cornerRadius=6)]


def picture_raid():
    """Orange raiders on the pads at dusk."""
    parts = [shape_("Sky", (0, 0), (320, 210), [0.55, 0.36, 0.42, 1]),
             shape_("Ground", (0, -70), (320, 60), [0.48, 0.34, 0.28, 1])]
    for i, x in enumerate((-100, -20, 60, 120)):
        parts.append(shape_(f"Raider{i}", (x, -30 + (i % 2) * 8), (30, 60), ENEMY, cornerRadius=10))
        parts.append(shape_(f"Head{i}", (x, 8 + (i % 2) * 8), (26, 26), [0.2, 0.2, 0.24, 1], "circle"))
    return parts


def picture_ride():
    """The bike racing north across a bridge under the stars."""
    parts = [shape_("Sky", (0, 0), (320, 210), NIGHT)]
    for i, (x, y) in enumerate(((-120, 80), (-40, 60), (30, 90), (110, 70), (140, 40), (-90, 40))):
        parts.append(shape_(f"Star{i}", (x, y), (8, 8), WHITE, "circle"))
    parts += [shape_("Drop", (0, -85), (320, 40), [0.05, 0.07, 0.12, 1]),
              shape_("Bridge", (0, -60), (320, 20), [0.52, 0.4, 0.3, 1]),
              shape_("Beam", (-40, -40), (180, 8), YELLOW),
              shape_("WheelB", (20, -38), (26, 26), [0.1, 0.1, 0.12, 1], "circle"),
              shape_("WheelF", (70, -38), (26, 26), [0.1, 0.1, 0.12, 1], "circle"),
              shape_("Frame", (45, -24), (60, 16), BLUE, cornerRadius=6),
              shape_("Rider", (40, 0), (18, 34), [0.95, 0.95, 0.95, 1], cornerRadius=8)]
    return parts


PANELS = [
    ("Panel1", "The Dust Mesa outpost keeps the last fuel of the plains.", picture_mesa),
    ("Panel2", "Raiders took the pads around it and shoot at anyone who rides by.", picture_raid),
    ("Panel3", "You have a bike, a gun and missiles. Clear the pads, world by world.", picture_ride),
]


def panel(name, line, picture, x):
    return element(name, "centre", (x, 0), (360, 420),
                   [image(PANEL, cornerRadius=24, outlineColour=list(YELLOW[:3]) + [0.8], outlineThickness=3)], [
                       element("Picture", "top", (0, 20), (320, 210), [image([0, 0, 0, 1], cornerRadius=12)],
                               picture()),
                       label("Line", line, 28, anchor="bottom", position=(0, -24), box=(320, 150), wrap=True),
                   ])


def scene():
    cards = [panel(name, line, picture, -400 + 400 * i) for i, (name, line, picture) in enumerate(PANELS)]
    canvas = {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        element("Backdrop", "stretch", (0, 0), (0, 0), [image([0.06, 0.07, 0.10, 1])]),
        label("Title", "THE STORY SO FAR", 56, anchor="top", position=(0, 26), box=(1000, 70), colour=ORANGE,
              bold=True),
        element("Panels", "centre", (0, 0), (0, 0), [], cards),
        button("Back", "bottomLeft", (32, -28), (200, 100), GREY,
               [binding("StoryController", "StorySceneController", "BackToLevelSelect")], caption="BACK",
               icon="arrowLeft", icon_size=40, caption_size=26),
        button("Start", "bottomRight", (-32, -28), (260, 110), BLUE,
               [binding("StoryController", "StorySceneController", "OnStartButtonClicked")], caption="START",
               icon="play", icon_size=48),
    ]}
    loading = {"name": "Loading", "active": False, "components": [{"type": "Canvas", "sortOrder": 100}],
               "children": [dict(loading_overlay("Overlay"), active=True)]}
    return {"about": "The story before the first mission: three illustrated panels, back and start",
            "objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
                        {"name": "StoryController", "components": [{"type": "StorySceneController",
                                                                    "loadingScreen": "Loading"}]},
                        canvas, loading]}
