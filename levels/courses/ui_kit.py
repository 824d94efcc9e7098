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



def back_key(buttons, wait_for=None):
    """The phone's back key and Escape press the first of these buttons that is
    on screen; panels in wait_for must be answered first."""
    c = {"type": "BackKey", "buttons": buttons}
    if wait_for:
        c["waitFor"] = wait_for
    return {"name": "BackKey", "components": [c]}
