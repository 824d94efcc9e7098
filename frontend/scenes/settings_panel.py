"""The settings panel, written once as the "SettingsPanel" template and opened
over the main menu, the pause panels and the resume panel by a button made
with settings_button(); the controls layout editor and the privacy choice
live inside it. The editor's buttons are copied from the HUD templates
themselves, so they look and sit exactly as the HUD has them."""

import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "combat", "range"))

from ui_kit import BLUE, DIM, PANEL, WHITE, YELLOW, binding, button, element, image, label, text  # noqa: E402
import combat_kit  # noqa: E402
import consent_panel  # noqa: E402

NAME = "SettingsPanel"
GREY = [0.36, 0.40, 0.46, 1]
SOFT = [0.85, 0.88, 0.92, 1]
CARD = [0.08, 0.11, 0.17, 0.97]   # nearly opaque: the busy screen under it does not show through the text
NEUTRAL = [0.40, 0.43, 0.48, 1]   # the editor's plain ground: nothing of a level behind the buttons
BAND = [0.16, 0.18, 0.22, 1]
TOP_BAND = 150                    # the HUD's top row (pause, counters, camera): the editor keeps buttons below it
ROW_STEP = 112                    # 96-pixel targets, 16 apart
FIRST_ROW = 112
VOLUME_STEP = 10                  # percent per press, as SettingsPanel::kVolumeStep

# The HUD controls the editor moves, by the type of the control on them.
DRIVING = ["LeftButton", "RightButton", "AccelerateButton", "BrakeButton", "HandBrakeButton", "NitroButton"]
SHOOTING = ["ShootButton", "ShootMissileButton", "Shoot3Button"]


def on_panel(op, arg=None):
    return [binding(NAME, "SettingsPanel", op, arg)]


def settings_button(name, anchor, position, size, caption=None, colour=PANEL):
    """Opens the settings panel over the screen it is on."""
    b = button(name, anchor, position, size, colour, [], caption=caption, caption_size=28, icon="settings",
               icon_size=min(56, size[1] - 70) if caption else 60)
    b["components"].append({"type": "SettingsButton"})
    return b


# --- the panel ------------------------------------------------------------------

def stepper(name, caption, row, op, step, value="100 %"):
    """A choice in percent: its name, then - value +."""
    y = FIRST_ROW + ROW_STEP * row
    return element(name, "topLeft", (40, y), (580, 96), [], [
        label("Caption", caption, 28, anchor="left", box=(250, 96), bold=True, align="left"),
        button("Less", "left", (256, 0), (96, 96), GREY, on_panel(op, -step), icon="minus", icon_size=44),
        label("Value", value, 34, anchor="left", position=(352, 0), box=(132, 96), bold=True),
        button("More", "left", (484, 0), (96, 96), GREY, on_panel(op, step), icon="plus", icon_size=44),
    ])


def switch(name, caption, row, op):
    """A choice on or off: its name, then a button showing which."""
    y = FIRST_ROW + ROW_STEP * row
    return element(name, "topLeft", (650, y), (490, 96), [], [
        label("Caption", caption, 26, anchor="left", box=(350, 96), bold=True, align="left"),
        button("Switch", "right", (0, 0), (130, 96), GREY, on_panel(op), caption="OFF", caption_size=34),
    ])


def panel_canvas():
    card = element("Card", "centre", (0, 0), (1180, 620),
                   [image(CARD, cornerRadius=28, outlineColour=BLUE, outlineThickness=4)], [
                       element("Icon", "topLeft", (40, 26), (60, 60), [image(YELLOW, shape="icon", icon="settings",
                                                                          catchesPointer=False)]),
                       label("Title", "SETTINGS", 52, anchor="topLeft", position=(116, 22), box=(500, 70), bold=True,
                             align="left"),
                       stepper("Music", "MUSIC", 0, "ChangeMusicVolume", VOLUME_STEP, "80 %"),
                       stepper("Effects", "EFFECTS", 1, "ChangeEffectsVolume", VOLUME_STEP),
                       stepper("RenderScale", "RENDER SCALE", 2, "ChangeRenderScale", 10),
                       switch("Palette", "COLOUR-SAFE PALETTE", 0, "TogglePalette"),
                       switch("FrameCounter", "FRAME COUNTER", 1, "ToggleFrameCounter"),
                       button("ControlsLayout", "topLeft", (660, FIRST_ROW + ROW_STEP * 2), (500, 96), GREY,
                              on_panel("OpenControlsLayout"), caption="CONTROLS LAYOUT", caption_size=32),
                       button("Privacy", "bottomLeft", (40, -36), (340, 104), GREY, on_panel("OpenPrivacySettings"),
                              caption="PRIVACY", caption_size=34),
                       button("Back", "bottomRight", (-40, -36), (340, 104), BLUE, on_panel("Close"),
                              caption="BACK", caption_size=36),
                   ])
    return {"name": "Panel", "components": [{"type": "Canvas", "sortOrder": 50}],
            "children": [element("Dim", "stretch", (0, 0), (0, 0), [image(DIM)], [card])]}


# --- the controls layout editor ---------------------------------------------------

def hud_controls():
    """The HUD's own driving and shoot buttons, from the templates the levels use."""
    with open(os.path.join(ROOT, "assets", "templates", "DrivingHud.json")) as f:
        driving = json.load(f)
    shooting = combat_kit.combat_hud_template()
    found = {}
    for hud in (driving, shooting):
        for child in hud["children"]:
            for component in child["components"]:
                if component["type"] in DRIVING + SHOOTING:
                    found[component["type"]] = child
    return [(control, found[control]) for control in DRIVING + SHOOTING]


DRAWN = {"RectPlacement", "Image", "Text", "PaletteColour"}  # what only draws, in the player's palette too


def drawn_only(o):
    """A copy of an element with only what it draws: no control acts in the editor."""
    kept = {"name": o["name"], "components": [c for c in o["components"] if c["type"] in DRAWN]}
    children = [drawn_only(c) for c in o.get("children", []) if all(x["type"] in DRAWN for x in c["components"])]
    if children:
        kept["children"] = children
    return kept


def target(control, hud_button):
    """One HUD button as the editor shows it: drawn as in the HUD, with the
    corner away from its anchor marked as the resize handle."""
    t = drawn_only(copy.deepcopy(hud_button))
    t["components"].append({"type": "LayoutTarget", "control": control})
    anchor = next(c for c in t["components"] if c["type"] == "RectPlacement")["anchor"]
    free = ("top" if anchor.startswith("bottom") else "bottom") + ("Left" if anchor.endswith("Right") else "Right")
    outward = {"topLeft": 45, "topRight": -45, "bottomLeft": 135, "bottomRight": -135}[free]
    mark = element("Mark", "centre", (0, 0), (26, 26), [image([0.1, 0.1, 0.1, 1], shape="icon", icon="arrowUp",
                                                              catchesPointer=False)])
    mark["rotation"] = [0, 0, outward]  # points away from the button: pull it out to grow
    t.setdefault("children", []).append(
        element("Handle", free, (0, 0), (40, 40), [image(YELLOW, cornerRadius=8, catchesPointer=False,
                                                         outlineColour=[0, 0, 0, 0.6], outlineThickness=3)], [mark]))
    return t


def editor_canvas():
    across_the_top = {"type": "RectPlacement", "anchor": "custom", "anchorMin": [0, 0], "anchorMax": [1, 0],
                      "pivot": [0.5, 0], "size": [0, TOP_BAND]}
    band = {"name": "Band", "components": [across_the_top, image(BAND)], "children": [
        label("Title", "CONTROLS LAYOUT", 44, anchor="topLeft", position=(40, 16), box=(600, 56), bold=True,
              align="left"),
        label("Hint", "Drag a button to move it, its yellow corner to resize it.", 26, anchor="topLeft",
              position=(40, 80), box=(700, 40), colour=SOFT, align="left"),
    ]}
    on_editor = lambda op: [binding(NAME + "/ControlsLayout", "ControlsLayoutEditor", op)]
    return {"name": "ControlsLayout", "active": False,
            "components": [{"type": "Canvas", "sortOrder": 60}, {"type": "ControlsLayoutEditor"}],
            # The buttons are placed on the 1280x720 screen the layout is stored in,
            # centred on a wider one, so a drag never makes one jump to another corner.
            "children": [element("Ground", "stretch", (0, 0), (0, 0), [image(NEUTRAL)]),
                         element("Screen", "centre", (0, 0), (1280, 720), [],
                                 [target(control, b) for control, b in hud_controls()]),
                         band,
                         button("Reset", "topRight", (-280, 24), (220, 100), GREY, on_editor("Reset"),
                                caption="RESET", caption_size=32),
                         button("Back", "topRight", (-40, 24), (220, 100), BLUE, on_editor("Close"),
                                caption="BACK", caption_size=32)]}


def template():
    privacy = consent_panel.canvas("Privacy", True, path=NAME + "/Privacy", sort_order=70)
    card = NAME + "/Panel/Dim/Card/"
    return {"name": NAME, "components": [{
        "type": "SettingsPanel", "musicValue": card + "Music/Value", "effectsValue": card + "Effects/Value",
        "renderScaleValue": card + "RenderScale/Value", "paletteValue": card + "Palette/Switch/Caption",
        "frameCounterValue": card + "FrameCounter/Switch/Caption", "controlsLayout": NAME + "/ControlsLayout",
        "privacyPanel": NAME + "/Privacy"}],
        "children": [panel_canvas(), editor_canvas(), privacy]}
