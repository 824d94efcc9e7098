"""The fight arena's two menu screens over the menus' hill backdrop:
"EnemyNumSelectFightMode" (4, 8 or 12 enemies, back to the modes) and
"MapSelectFightMode" (a card per map with its plan drawn from above, back to
the enemy count)."""

import fight_maps
import mode_menu
from ui_kit import BLUE, GREY, ORANGE, PANEL, TEAL, WHITE, YELLOW, back_key, binding, element, image, label
import hud

GREY_LINE = [0.85, 0.88, 0.92, 1]
COUNTS = [(4, "PlayFightMode4Enemies", TEAL, "a warm-up"), (8, "PlayFightMode8Enemies", YELLOW, "a real fight"),
          (12, "PlayFightMode12Enemies", ORANGE, "all-out war")]


def count_card(enemies, op, accent, line, x):
    return element(f"Enemies{enemies}", "centre", (x, 30), (300, 320),
                   [image(PANEL, cornerRadius=26, outlineColour=accent, outlineThickness=5),
                    {"type": "Button", "onClick": [binding("FightMenu", "FightModeSelectController", op)]}], [
                       element("Band", "top", (0, 10), (250, 6), [image(accent, cornerRadius=3, catchesPointer=False)]),
                       label("Number", str(enemies), 120, anchor="top", position=(0, 34), box=(280, 140), bold=True,
                             colour=accent),
                       label("Word", "ENEMIES", 36, anchor="top", position=(0, 180), box=(280, 48), bold=True),
                       label("Line", line, 26, anchor="top", position=(0, 236), box=(280, 36), colour=GREY_LINE),
                   ])


def enemy_number_scene():
    cards = [count_card(n, op, accent, line, (i - 1) * 340) for i, (n, op, accent, line) in enumerate(COUNTS)]
    canvas = {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
        label("Title", "FIGHT: HOW MANY ENEMIES?", 56, anchor="top", position=(0, 24), box=(1000, 70), bold=True),
        label("Line", "Ranged and melee enemies, mixed. Pick a map next.", 30, anchor="top", position=(0, 100),
              box=(1000, 40), colour=GREY_LINE),
        *cards,
        mode_menu.back_button("FightMenu", "FightModeSelectController", "BackToMainMenu"),
    ]}
    return {"about": "Fight arena: 4, 8 or 12 enemies, then the map; back to the mode menu",
            "objects": mode_menu.backdrop() + [
                {"name": "FightMenu", "components": [{"type": "FightModeSelectController",
                                                      "loadingScreen": "LoadingScreen"}]},
                canvas, hud.loading_canvas(), back_key(["Menu/Back"])]}


def picture(name, box):
    """The map from above, north up, fitted into a square box of `box` pixels."""
    plan = fight_maps.plan_of(name)
    floor = max(max(w, d) for kind, _, _, w, d in plan if kind == "floor")
    scale = box / (floor + 8)
    order = ["floor", "bank", "spawn", "deck", "ramp", "wall", "start"]
    pieces = []
    for i, (kind, x, z, w, d) in enumerate(sorted(plan, key=lambda p: order.index(p[0]))):
        extra = {"cornerRadius": 10 * scale * w / 2} if kind in ("spawn", "start") else {}
        pieces.append(element(f"{kind.title()}{i}", "centre", (round(x * scale, 1), round(-z * scale, 1)),
                              (max(2, round(w * scale, 1)), max(2, round(d * scale, 1))),
                              [image(fight_maps.PLAN[kind], catchesPointer=False, **extra)]))
    return element("Plan", "top", (0, 96), (box, box), [image([0.05, 0.07, 0.1, 1], cornerRadius=12,
                                                               catchesPointer=False)], pieces)


def map_card(name, op, accent, x):
    title, line = fight_maps.MAPS[name][:2]
    return element(name, "centre", (x, 16), (460, 490),
                   [image(PANEL, cornerRadius=26, outlineColour=accent, outlineThickness=5),
                    {"type": "Button", "onClick": [binding("MapMenu", "MapSelectFightModeController", op)]}], [
                       label("Title", title, 44, anchor="top", position=(0, 26), box=(440, 56), bold=True,
                             colour=accent),
                       picture(name, 320),
                       # Two lines where a map's words need them, inside the card's edge.
                       label("Line", line, 24, anchor="bottom", position=(0, -12), box=(420, 60), colour=GREY_LINE,
                             wrap=True),
                   ])


def legend():
    keys = [("start", "your start"), ("spawn", "enemies"), ("ramp", "ramps"), ("deck", "raised deck")]
    items = []
    for i, (kind, words) in enumerate(keys):
        x = (i - 1.5) * 220
        items.append(element(f"Key{i}", "bottom", (x - 70, -18), (24, 24),
                             [image(fight_maps.PLAN[kind], cornerRadius=12, catchesPointer=False)]))
        items.append(label(f"Word{i}", words, 24, anchor="bottom", position=(x + 30, -14), box=(150, 32),  # clear of its dot
                           colour=GREY_LINE, align="left"))
    return items


def map_scene():
    canvas = {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
        label("Title", "FIGHT: CHOOSE THE MAP", 52, anchor="top", position=(0, 18), box=(1000, 66), bold=True),
        map_card("FightMap", "PlayFightMap1", ORANGE, -250),
        map_card("FightMap2", "PlayFightMap2", BLUE, 250),
        *legend(),
        mode_menu.back_button("MapMenu", "MapSelectFightModeController", "BackToEnemyNumSelect"),
    ]}
    return {"about": "Fight arena: a card per map, drawn from above; back to the enemy count",
            "objects": mode_menu.backdrop() + [
                {"name": "MapMenu", "components": [{"type": "MapSelectFightModeController",
                                                    "loadingScreen": "LoadingScreen"}]},
                canvas, hud.loading_canvas(), back_key(["Menu/Back"])]}
