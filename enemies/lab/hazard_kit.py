"""Hazards and animated scenery as scene data: the lightning stream between two
masts, the glowing damage zone, the push platform, and the turret and the
spaceship that move in the scenery.

Hazards wear the enemies' hue (orange and hot yellow). Their volumes sit on the
enemy sensor layer, which meets the bike's colliders and nothing of the
enemies' own. Each template's volume is centred on its root, so a level places
it by its middle."""

import math

from course_kit import mat, obj, shape
from enemy_kit import CHARCOAL, DEEP_ORANGE, GREY, ORANGE, SENSOR_LAYER, STEEL, YELLOW, key, track

BOLT = mat([1.0, 0.86, 0.45, 1], emission=[1.0, 0.8, 0.35], lit=False, blend="additive", castShadows=False)
BOLT_CORE = mat([1.0, 1.0, 0.9, 1], emission=[1.0, 1.0, 0.85], lit=False, castShadows=False)
GLOW = mat([1.0, 0.5, 0.1, 0.55], emission=[0.9, 0.35, 0.05], lit=False, blend="additive", castShadows=False,
           receiveShadows=False)
GLOW_RIM = mat([1.0, 0.62, 0.16, 1], emission=[0.8, 0.4, 0.08])
BELT = mat([0.26, 0.28, 0.32, 1], pattern="chevrons", patternColour=[1.0, 0.72, 0.2, 1], patternCells=2,
           textureScale=[1, 3])
HULL = mat([0.3, 0.32, 0.38, 1])

SPAN = 8.0  # m between the lightning masts
BOLT_SEGMENTS = 6


def bolt(name, zigzag):
    """A jagged bolt from mast to mast: thin boxes joined end to end."""
    parts = []
    step = SPAN / BOLT_SEGMENTS
    for i in range(BOLT_SEGMENTS):
        x0, x1 = -SPAN / 2 + i * step, -SPAN / 2 + (i + 1) * step
        y0, y1 = zigzag[i], zigzag[i + 1]
        length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
        roll = math.degrees(math.atan2(y1 - y0, x1 - x0))
        parts.append(obj(f"Segment{i}", ((x0 + x1) / 2, (y0 + y1) / 2, 0), [0, 0, roll], [
            shape("box", [length + 0.05, 0.16, 0.16], BOLT_CORE, castShadows=False),
            shape("box", [length + 0.1, 0.45, 0.45], BOLT, castShadows=False)]))
    return obj(name, (0, 0, 0), None, None, parts)


def mast(name, x):
    return obj(name, (x, 0, 0), None, [shape("box", [0.5, 3.6, 0.5], CHARCOAL, centre=[0, 0.55, 0]),
                                       {"type": "BoxCollider", "size": [0.5, 3.6, 0.5], "centre": [0, 0.55, 0]}], [
        obj("Coil", (0, 2.0, 0), None, [shape("cylinder", [0.9, 0.5, 0.9], DEEP_ORANGE, segments=8)]),
        obj("Cap", (0, 2.55, 0), None, [shape("sphere", [0.6, 0.6, 0.6], YELLOW, segments=8)])])


def lightning_stream():
    """The bolt spans 8 m across (x) between two masts; its volume is 3 m high and 1.6 m deep."""
    return {
        "name": "LightningStream", "layer": SENSOR_LAYER,
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [SPAN, 3, 1.6], "centre": [0, 1.5, 0]},
            {"type": "LightningStream"},
            {"type": "AudioSource", "clip": "lightningCrackle", "loop": True, "playOnCreate": True, "volume": 0.7,
             "spatial": True, "minDistance": 4, "maxDistance": 60},
        ],
        "children": [
            mast("MastL", -SPAN / 2 - 0.25), mast("MastR", SPAN / 2 + 0.25),
            # Two bolt shapes shown in turn: the stream flickers between them.
            obj("Bolts", (0, 1.5, 0), None, [{"type": "ClipPlayer", "animations": "LightningStream"}], [
                bolt("BoltA", [0.9, 0.5, 1.1, 0.2, 0.8, 0.3, 0.9]),
                bolt("BoltB", [0.9, 0.2, 0.6, 1.0, 0.1, 0.7, 0.9])]),
            obj("Sparks", (0, 1.9, 0), None, [{
                "type": "ParticleEmitter", "emissionRate": 40, "shape": "sphere", "shapeRadius": 1.2,
                "speed": [1, 3], "lifetime": [0.15, 0.35], "size": [0.08, 0.18], "endSize": 0.02, "gravity": 0.5,
                "startColour": [1.0, 0.95, 0.6, 1], "endColour": [1.0, 0.6, 0.15, 0], "blend": "additive"}]),
        ],
    }


def lightning_animation():
    a, b = "BoltA", "BoltB"
    # Uneven flicker: A, dark, B, A, dark...; the masts' caps are not touched.
    times = [(0.0, True, False), (0.08, False, False), (0.12, False, True), (0.22, True, False),
             (0.3, False, True), (0.36, False, False), (0.42, True, False), (0.55, False, True)]
    return {"clips": [{"name": "Flicker", "loop": True, "length": 0.62, "tracks": [
        track(a, "active", [key(t, on) for t, on, _ in times]),
        track(b, "active", [key(t, on) for t, _, on in times])]}]}


def damage_zone():
    """A glowing pool 6 m across; its volume is 2 m high over it."""
    return {
        "name": "DamageZone", "layer": SENSOR_LAYER,
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [6, 2, 6], "centre": [0, 1, 0]},
            {"type": "DamageZone"},
        ],
        "children": [
            obj("Rim", (0, 0.03, 0), None, [shape("ring", [6.4, 0.06, 6.4], GLOW_RIM, innerRatio=0.9, segments=20)]),
            obj("Glow", (0, 0.05, 0), None, [shape("cylinder", [6, 0.04, 6], GLOW, segments=20),
                                             {"type": "ClipPlayer", "animations": "DamageZone"}]),
            obj("Haze", (0, 0.2, 0), None, [{
                "type": "ParticleEmitter", "emissionRate": 14, "shape": "sphere", "shapeRadius": 2.4,
                "speed": [0.3, 0.9], "lifetime": [0.8, 1.6], "size": [0.3, 0.6], "endSize": 0.9, "gravity": -0.2,
                "startColour": [1.0, 0.55, 0.15, 0.5], "endColour": [1.0, 0.3, 0.05, 0], "blend": "additive"}]),
        ],
    }


def damage_zone_animation():
    return {"clips": [{"name": "Pulse", "loop": True, "length": 1.2, "tracks": [
        track(None, "scale", [key(0, [1, 1, 1]), key(0.6, [0.93, 3, 0.93]), key(1.2, [1, 1, 1])])]}]}


def push_platform():
    """A belt 6 m wide and 12 m long that pushes along its forward axis (+z). The push
    beats the bike's coasting brake, so even a bike left standing on it slides along."""
    return {
        "name": "PushPlatform",
        "components": [{"type": "BoxCollider", "size": [6, 0.4, 12], "centre": [0, -0.2, 0]},
                       {"type": "NavigationSurface", "size": [6, 0.4, 12], "centre": [0, -0.2, 0]}],
        "children": [
            obj("Frame", (0, -0.25, 0), None, [shape("box", [6.6, 0.4, 12.4], GREY)]),
            obj("Surface", (0, 0.01, 0), [0, 90, 0], [shape("plane", [12, 1, 6], BELT, castShadows=False)]),
            obj("Volume", (0, 1.0, 0), None, [{"type": "BoxCollider", "isTrigger": True, "size": [6, 2, 12]},
                                              {"type": "PlatformWithAddForce", "forceToAdd": 8000,
                                               "rendererToScrollTexture": "PushPlatform/Surface"}],
                layer=SENSOR_LAYER),
            obj("ArrowPostL", (-3.3, 0, 6.0), None, [shape("box", [0.3, 1.2, 0.3], ORANGE, centre=[0, 0.6, 0])]),
            obj("ArrowPostR", (3.3, 0, 6.0), None, [shape("box", [0.3, 1.2, 0.3], ORANGE, centre=[0, 0.6, 0])]),
        ],
    }


def turret():
    """A gun turret on a plinth, sweeping the sky: scenery only."""
    root = "SceneryTurret"
    return {
        "name": root,
        "components": [{"type": "BoxCollider", "size": [3, 2, 3], "centre": [0, 1, 0]},
                       {"type": "TurretAnimation", "animatorSpeed": 0.6, "anim": f"{root}/Head"}],
        "children": [
            obj("Plinth", (0, 0, 0), None, [shape("box", [3, 2, 3], CHARCOAL, centre=[0, 1, 0])]),
            obj("Head", (0, 2, 0), None, [{"type": "AnimationStateMachine", "animations": "SceneryTurret"},
                                          shape("cylinder", [2.2, 1.0, 2.2], DEEP_ORANGE, centre=[0, 0.5, 0],
                                                segments=8)], [
                obj("Barrels", (0, 0.6, 0.4), None, None, [
                    obj("BarrelL", (-0.35, 0, 0), None, [shape("box", [0.22, 0.22, 2.4], STEEL, centre=[0, 0, 1.2])]),
                    obj("BarrelR", (0.35, 0, 0), None, [shape("box", [0.22, 0.22, 2.4], STEEL, centre=[0, 0, 1.2])])]),
                obj("Eye", (0, 0.75, 1.05), None, [shape("sphere", [0.35, 0.35, 0.35], YELLOW, segments=8)])]),
        ],
    }


def turret_animation():
    return {"clips": [{"name": "Sweep", "loop": True, "length": 6, "tracks": [
        track(None, "rotation", [key(0, [0, -70, 0]), key(3, [0, 70, 0]), key(6, [0, -70, 0])]),
        track("Barrels", "rotation", [key(0, [-10, 0, 0]), key(1.5, [-35, 0, 0]), key(3, [-10, 0, 0]),
                                      key(4.5, [-35, 0, 0]), key(6, [-10, 0, 0])])]}],
            "layers": [{"name": "Base", "states": [{"name": "Sweep", "clip": "Sweep"}]}]}


SHIP_ROUTE = 40.0  # m across the ship's loop


def spaceship():
    """A ship that circles high over the level and hangs still now and then."""
    hull = obj("Hull", (0, 0, 0), None, [shape("capsule", [2.4, 9, 2.4], HULL, segments=10)], [
        obj("Cockpit", (0, 0.7, 2.6), None, [shape("sphere", [1.5, 1.0, 2.0], mat([0.2, 0.28, 0.4, 1]))]),
        obj("WingL", (-2.8, 0, -0.6), [0, 0, 8], [shape("box", [4.2, 0.25, 2.6], DEEP_ORANGE)]),
        obj("WingR", (2.8, 0, -0.6), [0, 0, -8], [shape("box", [4.2, 0.25, 2.6], DEEP_ORANGE)]),
        obj("Engine", (0, 0, -4.6), None, [shape("cylinder", [1.4, 0.8, 1.4], YELLOW, segments=8)])])
    return {
        "name": "SceneryShip",
        "components": [{"type": "AnimationStateMachine", "animations": "SceneryShip"}, {"type": "SpaceshipAnimation"}],
        "children": [obj("Flight", (0, 0, 0), None, None, [hull])],
    }


def spaceship_animation():
    # A loop round the root; the ship points along its way. It asks for a pause
    # on both far turns.
    r = SHIP_ROUTE / 2
    keys_pos, keys_rot = [], []
    steps = 8
    length = 24.0
    for i in range(steps + 1):
        a = 2 * math.pi * i / steps
        t = length * i / steps
        keys_pos.append(key(t, [round(r * math.sin(a), 3), round(2 * math.sin(2 * a), 3), round(r * math.cos(a), 3)]))
        keys_rot.append(key(t, [0, round(math.degrees(a) + 90, 3), -18]))
    return {"clips": [{"name": "Fly", "loop": True, "length": length,
                       "tracks": [track("Flight", "position", keys_pos), track("Flight", "rotation", keys_rot)],
                       "events": [{"time": length * 0.25, "call": "DelayAnimation"},
                                  {"time": length * 0.75, "call": "DelayAnimation"}]}],
            "layers": [{"name": "Base", "states": [{"name": "Fly", "clip": "Fly"}]}]}


def templates():
    return {"LightningStream": lightning_stream(), "DamageZone": damage_zone(), "PushPlatform": push_platform(),
            "SceneryTurret": turret(), "SceneryShip": spaceship()}


def animations():
    return {"LightningStream": lightning_animation(), "DamageZone": damage_zone_animation(),
            "SceneryTurret": turret_animation(), "SceneryShip": spaceship_animation()}
