"""The point runs' own interface: time and score, the pop-up lines, the menu
button, the game-over panel and the loading overlay. The driving controls and
the dashboard come from the bike's own HUD."""

from ui_kit import (BLUE, DIM, ORANGE, PANEL, TEAL, WHITE, YELLOW, back_key, binding, button, element, image,
                    label, loading_overlay, text)


def counter(name, caption, value, x, accent):
    return element(name, "top", (x, 14), (210, 100),
                   [image(PANEL, cornerRadius=16, outlineColour=list(accent[:3]) + [0.9], outlineThickness=3)], [
                       label("Caption", caption, 22, anchor="top", position=(0, 8), box=(200, 26), colour=accent,
                             bold=True),
                       label("Value", value, 54, anchor="bottom", position=(0, -4), box=(200, 64), bold=True),
                   ])


def run_hud(manager, accent, with_time_line, start_time=60):
    """The canvas the run plays on; the game-over panel and loading overlay are separate canvases."""
    pop = [label("Points", "", 46, anchor="top", box=(400, 56), colour=YELLOW, bold=True)]
    if with_time_line:
        pop.append(label("Seconds", "", 34, anchor="top", position=(0, 54), box=(400, 44), colour=[0.55, 0.85, 1, 1],
                         bold=True))
    popup = element("PopUp", "top", (0, 128), (400, 110),
                    [{"type": "ClipPlayer", "animations": "ScorePopUp" if with_time_line else "IslandsScorePopUp",
                      "playOnStart": False}],
                    [dict(p, active=False) for p in pop])
    return {"name": "RunHud", "components": [{"type": "Canvas"}], "children": [
        counter("Time", "TIME", str(start_time), -115, accent),
        counter("Score", "SCORE", "0", 115, YELLOW),
        popup,
        button("MenuButton", "topLeft", (24, 20), (100, 100), PANEL,
               [binding("GameController", manager, "OnClickMenuButtonHUD")], icon="menu", icon_size=52),
    ]}


def game_over_canvas(manager, title, accent):
    card = element("Card", "centre", (0, -10), (600, 470),
                   [image(PANEL, cornerRadius=28, outlineColour=list(accent[:3]) + [1], outlineThickness=4)], [
                       label("Title", title, 58, anchor="top", position=(0, 26), box=(560, 70), colour=accent,
                             bold=True),
                       label("ScoreCaption", "SCORE", 26, anchor="top", position=(-130, 118), box=(240, 34),
                             colour=[0.8, 0.85, 0.9, 1]),
                       label("Score", "0", 64, anchor="top", position=(-130, 150), box=(240, 80), bold=True),
                       label("BestCaption", "BEST", 26, anchor="top", position=(130, 118), box=(240, 34),
                             colour=YELLOW),
                       label("Best", "0", 64, anchor="top", position=(130, 150), box=(240, 80), colour=YELLOW,
                             bold=True),
                       label("Earned", "+0 UPGRADE POINTS", 30, anchor="top", position=(0, 238), box=(560, 40),
                             colour=[0.55, 0.85, 1, 1], bold=True),
                       button("Restart", "bottom", (-135, -30), (240, 130), BLUE,
                              [binding("GameController", manager, "RestartGame")], caption="RESTART",
                              icon="restart", icon_size=56),
                       button("Menu", "bottom", (135, -30), (240, 130), [0.32, 0.36, 0.42, 1],
                              [binding("GameController", manager, "OnClickMenuButtonHUD")], caption="MENU",
                              icon="home", icon_size=56),
                   ])
    # The end sting plays as the panel comes up (a source coming back on with playOnCreate starts again).
    return {"name": "GameOverCanvas", "active": False, "components": [
                {"type": "Canvas", "sortOrder": 10},
                {"type": "AudioSource", "clip": "runOver", "playOnCreate": True, "volume": 0.8}],
            "children": [element("Dim", "stretch", (0, 0), (0, 0), [image(DIM)], [card])]}


def loading_canvas():
    # The managers show the canvas; the overlay in it is shown from the start,
    # or showing the canvas would draw nothing.
    overlay = loading_overlay("Overlay")
    overlay.pop("active", None)
    return {"name": "LoadingScreen", "active": False, "components": [{"type": "Canvas", "sortOrder": 100}],
            "children": [overlay]}


def manager_links(manager, with_time_line, start_time):
    fields = {
        "type": manager,
        "timeText": "RunHud/Time/Value",
        "scoreText": "RunHud/Score/Value",
        "dynamicScoreAnim": "RunHud/PopUp",
        "dynamicScoreText": "RunHud/PopUp/Points",
        "scoreTextGameOver": "GameOverCanvas/Dim/Card/Score",
        "highScoreText": "GameOverCanvas/Dim/Card/Best",
        "pointsEarnedText": "GameOverCanvas/Dim/Card/Earned",
        "gameOverCanvas": "GameOverCanvas",
        "pointRingSound": "GameController",
        "bikeControlScript": "Motorbike",
        "loadingScreen": "LoadingScreen",
    }
    if start_time is not None:
        fields["timeInGame"] = start_time
    if with_time_line:
        fields["dynamicTimeText"] = "RunHud/PopUp/Seconds"
    # Keep the order of the manager's own declaration, for readers of the file.
    order = ["type", "timeInGame", "timeText", "scoreText", "dynamicScoreAnim", "dynamicScoreText", "dynamicTimeText",
             "scoreTextGameOver", "highScoreText", "pointsEarnedText", "gameOverCanvas", "pointRingSound", "bikeControlScript",
             "loadingScreen"]
    return {k: fields[k] for k in order if k in fields}


def controller(manager, with_time_line, start_time=None):
    return {"name": "GameController", "tag": "GameController", "components": [
        manager_links(manager, with_time_line, start_time),
        {"type": "AudioSource", "clip": "pointRing", "volume": 0.8},
    ]}


POPUP_ANIMATION = {
    "clips": [{
        "name": "Show", "length": 1.5,
        "tracks": [
            {"object": "", "property": "scale",
             "keys": [[0, [0.4, 0.4, 1]], [0.12, [1.25, 1.25, 1]], [0.25, [1, 1, 1]], [1.5, [1, 1, 1]]]},
            {"object": "", "property": "position", "keys": [[0, [0, 0, 0]], [1.2, [0, 0, 0]], [1.5, [0, 24, 0]]]},
            {"object": "Points", "property": "active", "keys": [[0, True], [1.49, True], [1.5, False]]},
        ],
    }],
}


def popup_animation(with_time_line):
    """The timed run's pop-up has a seconds line; the islands run's does not."""
    anim = json_copy(POPUP_ANIMATION)
    if with_time_line:
        anim["clips"][0]["tracks"].append(
            {"object": "Seconds", "property": "active", "keys": [[0, True], [1.49, True], [1.5, False]]})
    return anim


def json_copy(value):
    import json
    return json.loads(json.dumps(value))


def run_back_key():
    """The back key leaves a run the way its menu buttons do: the game-over
    panel's MENU once the run is over, the HUD's menu button while it goes on."""
    return back_key(["GameOverCanvas/Dim/Card/Menu", "RunHud/MenuButton"])
