"""The rider characters: standing figures in low-poly pieces, one template
each, all sharing one set of poses (idle, cheering "Cute", crying "Cry")."""

from course_kit import mat, obj, shape

# Carousel order; index 1 is the second model of the post-level pop-up.
RIDERS = [
    ("RiderBlue", [0.16, 0.45, 0.92, 1], [0.95, 0.95, 0.97, 1]),
    ("RiderOrange", [0.98, 0.55, 0.12, 1], [0.18, 0.2, 0.24, 1]),
    ("RiderTeal", [0.10, 0.66, 0.68, 1], [1.0, 0.83, 0.18, 1]),
]

DARK = [0.12, 0.13, 0.16, 1]
VISOR = [0.05, 0.07, 0.12, 1]


def piece(name, position, kind, size, colour, centre, children=None, rotation=None):
    return obj(name, position, rotation, [shape(kind, size, mat(colour), centre=list(centre))], children)


def arm(side, suit):
    x = -0.27 if side == "Left" else 0.27
    hand = piece(f"{side}Hand", (0, -0.3, 0), "sphere", [0.11, 0.11, 0.11], DARK, (0, -0.04, 0))
    fore = piece(f"{side}ForeArm", (0, -0.3, 0), "capsule", [0.1, 0.3, 0.1], suit, (0, -0.15, 0), [hand])
    return piece(f"{side}UpperArm", (x, 0.48, 0), "capsule", [0.12, 0.32, 0.12], suit, (0, -0.15, 0), [fore])


def leg(side, suit):
    x = -0.1 if side == "Left" else 0.1
    boot = piece(f"{side}Boot", (0, -0.42, 0.04), "box", [0.14, 0.1, 0.26], DARK, (0, 0, 0))
    shin = piece(f"{side}Shin", (0, -0.42, 0), "capsule", [0.13, 0.42, 0.13], suit, (0, -0.21, 0), [boot])
    return piece(f"{side}Thigh", (x, -0.06, 0), "capsule", [0.15, 0.42, 0.15], suit, (0, -0.21, 0), [shin])


def rider_template(name, suit, helmet):
    head = piece("Head", (0, 0.6, 0), "sphere", [0.34, 0.36, 0.36], helmet, (0, 0.16, 0), [
        piece("Visor", (0, 0.16, 0.16), "box", [0.28, 0.13, 0.08], VISOR, (0, 0, 0)),
        piece("Stripe", (0, 0.33, 0), "box", [0.06, 0.04, 0.3], suit, (0, 0, 0)),
    ])
    torso = piece("Torso", (0, 0.08, 0), "box", [0.42, 0.52, 0.26], suit, (0, 0.27, 0), [
        piece("Chest", (0, 0.34, 0.135), "box", [0.3, 0.12, 0.02], helmet, (0, 0, 0)),
        head, arm("Left", suit), arm("Right", suit)])
    hips = piece("Hips", (0, 0.95, 0), "box", [0.36, 0.2, 0.22], DARK, (0, 0, 0),
                 [torso, leg("Left", suit), leg("Right", suit)])
    return {"name": name, "components": [{"type": "AnimationStateMachine", "animations": "RiderPoses"}],
            "children": [hips]}


def key(t, v):
    return [t, v]


def track(path, prop, keys):
    return {"object": path, "property": prop, "keys": keys}


ARM_L = "Hips/Torso/LeftUpperArm"
ARM_R = "Hips/Torso/RightUpperArm"


def poses():
    idle = {"name": "Idle", "loop": True, "length": 2.4, "tracks": [
        track("Hips/Torso", "rotation", [key(0, [0, 0, 0]), key(1.2, [3, 0, 0]), key(2.4, [0, 0, 0])]),
        track(ARM_L, "rotation", [key(0, [0, 0, -8])]),
        track(ARM_R, "rotation", [key(0, [0, 0, 8])]),
        track("Hips/Torso/Head", "rotation", [key(0, [0, -6, 0]), key(1.2, [0, 6, 0]), key(2.4, [0, -6, 0])]),
    ]}
    cute = {"name": "Cute", "loop": True, "length": 0.8, "tracks": [
        track("Hips", "position", [key(0, [0, 0.95, 0]), key(0.2, [0, 1.12, 0]), key(0.4, [0, 0.95, 0]),
                                   key(0.8, [0, 0.95, 0])]),
        track(ARM_L, "rotation", [key(0, [0, 0, -150]), key(0.4, [0, 0, -165]), key(0.8, [0, 0, -150])]),
        track(ARM_R, "rotation", [key(0, [0, 0, 150]), key(0.4, [0, 0, 165]), key(0.8, [0, 0, 150])]),
        track(ARM_L + "/LeftForeArm", "rotation", [key(0, [0, 0, -20])]),
        track(ARM_R + "/RightForeArm", "rotation", [key(0, [0, 0, 20])]),
        track("Hips/Torso/Head", "rotation", [key(0, [-12, 0, 8]), key(0.4, [-12, 0, -8]), key(0.8, [-12, 0, 8])]),
    ]}
    cry = {"name": "Cry", "loop": True, "length": 1.2, "tracks": [
        track("Hips/Torso", "rotation", [key(0, [24, 0, 0]), key(0.3, [27, 0, 2]), key(0.6, [24, 0, 0]),
                                         key(0.9, [27, 0, -2]), key(1.2, [24, 0, 0])]),
        track("Hips/Torso/Head", "rotation", [key(0, [28, 0, 0])]),
        track(ARM_L, "rotation", [key(0, [-62, 20, -6])]),
        track(ARM_R, "rotation", [key(0, [-62, -20, 6])]),
        track(ARM_L + "/LeftForeArm", "rotation", [key(0, [-100, 0, 0])]),
        track(ARM_R + "/RightForeArm", "rotation", [key(0, [-100, 0, 0])]),
        track("Hips/LeftThigh", "rotation", [key(0, [-10, 0, 0])]),
        track("Hips/RightThigh", "rotation", [key(0, [-10, 0, 0])]),
        track("Hips/LeftThigh/LeftShin", "rotation", [key(0, [20, 0, 0])]),
        track("Hips/RightThigh/RightShin", "rotation", [key(0, [20, 0, 0])]),
    ]}
    return {
        "clips": [idle, cute, cry],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"}, {"name": "Cute", "clip": "Cute"}, {"name": "Cry", "clip": "Cry"}]}],
    }


def templates():
    return {name: rider_template(name, suit, helmet) for name, suit, helmet in RIDERS}
