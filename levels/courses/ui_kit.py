"""Interface pieces for the point-run and mode-menu scenes: screen-canvas
elements in 1280x720 reference pixels (see platform/ui/RectPlacement.h)."""

WHITE = [1, 1, 1, 1]
DIM = [0.03, 0.05, 0.09, 0.72]
PANEL = [0.08, 0.11, 0.17, 0.82]
YELLOW = [1.0, 0.83, 0.18, 1]
BLUE = [0.16, 0.52, 0.95, 1]
ORANGE = [0.98, 0.55, 0.12, 1]
TEAL = [0.10, 0.70, 0.72, 1]
GREY = [0.55, 0.60, 0.66, 1]


def place(anchor, position=(0, 0), size=(0, 0)):
    p = {"type": "RectPlacement", "anchor": anchor}
    if list(position) != [0, 0]:
        p["position"] = list(position)
    if list(size) != [0, 0]:
        p["size"] = list(size)
    return p


def element(name, anchor, position, size, components, children=None, active=True):
    o = {"name": name, "components": [place(anchor, position, size)] + components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def image(colour, **extra):
    c = {"type": "Image", "colour": list(colour)}
    c.update(extra)
    return c


def text(value, size, colour=WHITE, **extra):
    c = {"type": "Text", "text": value, "size": size}
    if colour != WHITE:
        c["colour"] = list(colour)
    c.update(extra)
    return c


def label(name, value, size, anchor="stretch", position=(0, 0), box=(0, 0), colour=WHITE, **extra):
    return element(name, anchor, position, box, [text(value, size, colour, **extra)])


def binding(target, component, op, arg=None):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, anchor, position, size, colour, on_click, caption=None, caption_size=30, icon=None,
           icon_size=None, corner=18):
    """A rounded button with a caption, an icon, or an icon above a caption."""
    children = []
    if icon:
        s = icon_size or min(size) * 0.55
        if caption:
            children.append(element("Icon", "top", (0, 18), (s, s),
                                    [image(WHITE, shape="icon", icon=icon, catchesPointer=False)]))
        else:
            children.append(element("Icon", "centre", (0, 0), (s, s),
                                    [image(WHITE, shape="icon", icon=icon, catchesPointer=False)]))
    if caption:
        pos = (0, -14) if icon else (0, 0)
        anchor_c = "bottom" if icon else "stretch"
        box = (size[0], caption_size * 1.6) if icon else (0, 0)
        children.append(element("Caption", anchor_c, pos, box, [text(caption, caption_size, bold=True)]))
    return element(name, anchor, position, size,
                   [image(colour, cornerRadius=corner, outlineColour=[0, 0, 0, 0.5], outlineThickness=3),
                    {"type": "Button", "onClick": on_click}], children)


def loading_overlay(name="Loading"):
    """Covers everything while the next scene loads."""
    return element(name, "stretch", (0, 0), (0, 0), [image([0.02, 0.03, 0.06, 0.94])], [
        label("Caption", "LOADING...", 44, anchor="centre", box=(600, 80), bold=True),
        element("Spinner", "centre", (0, -90), (64, 64),
                [image(YELLOW, shape="arc", thickness=8, startDegrees=0, endDegrees=270, catchesPointer=False)]),
    ], active=False)


def driving_controls():
    """The bike's touch controls: steering under the left thumb, throttle,
    brake, nitro and hand brake under the right, the dashboard between them.
    The controls find the bike themselves; the dashboard is filled by the
    bike's BikeGUI (see dashboard_links)."""
    pad = [0.10, 0.36, 0.78, 0.55]
    edge = [1, 1, 1, 0.35]

    def control(name, kind, anchor, position, size, icon, colour=pad):
        return element(name, anchor, position, size,
                       [image(colour, cornerRadius=size[0] / 2 * 0.45, outlineColour=edge, outlineThickness=3),
                        {"type": kind}],
                       [element("Icon", "centre", (0, 0), (size[0] * 0.5, size[1] * 0.5),
                                [image(WHITE, shape="icon", icon=icon, catchesPointer=False)])])

    dash = element("Dashboard", "bottom", (0, -14), (300, 150), [image([0.05, 0.07, 0.1, 0.6], cornerRadius=24)], [
        element("Dial", "left", (16, 0), (120, 120),
                [image([1, 1, 1, 0.8], shape="arc", thickness=8, startDegrees=180, endDegrees=360,
                       catchesPointer=False)],
                [element("Needle", "centre", (0, 0), (6, 100),
                         [image([0.98, 0.55, 0.12, 1], catchesPointer=False)])]),
        label("Speed", "0", 56, anchor="right", position=(-40, -18), box=(130, 64), bold=True),
        label("Unit", "SPEED", 18, anchor="right", position=(-40, 22), box=(130, 24), colour=[0.8, 0.85, 0.9, 1]),
        label("Gear", "N", 34, anchor="topRight", position=(-12, 8), box=(40, 40), bold=True),
        element("Nitro", "bottom", (0, -10), (260, 10), [image(YELLOW, cornerRadius=4, catchesPointer=False)]),
    ])
    return {"name": "DrivingControls", "components": [{"type": "Canvas"}], "children": [
        control("Left", "LeftButton", "bottomLeft", (28, -28), (150, 150), "arrowLeft"),
        control("Right", "RightButton", "bottomLeft", (196, -28), (150, 150), "arrowRight"),
        control("Throttle", "AccelerateButton", "bottomRight", (-28, -28), (150, 150), "arrowUp",
                [0.98, 0.55, 0.12, 0.7]),
        control("Brake", "BrakeButton", "bottomRight", (-196, -28), (150, 150), "brake"),
        control("Nitro", "NitroButton", "bottomRight", (-28, -196), (120, 120), "nitro", [0.98, 0.83, 0.18, 0.65]),
        control("HandBrake", "HandBrakeButton", "bottomRight", (-166, -196), (120, 120), "arrowDown"),
        dash,
    ]}


def dashboard_links():
    return {"type": "BikeGUI", "tachometerNeedle": "DrivingControls/Dashboard/Dial/Needle",
            "barShiftGUI": "DrivingControls/Dashboard/Nitro", "speedText": "DrivingControls/Dashboard/Speed",
            "GearText": "DrivingControls/Dashboard/Gear"}
