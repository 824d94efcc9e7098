"""The enemies as scene data: a ranged enemy, a melee enemy of each type, the
enemy projectile with its pool, the pooled sound source, and the animations of
the two rigs (see assets/README.md for the formats).

Enemies wear the hazard hue (orange) against neutral greys; the player's things
are blue. The ranged enemy is slim with a long gun and a visor, the melee
enemies are broad and carry a blade; the side-stepping one has horns and a
yellow stripe.

Physics layers (assets/settings.json keeps sensors and shots apart):
  0  ground, walls, crates
  8  enemy bodies (what weapons and the line of fire hit)
  9  enemy sensors: the attack range and the blade's damage volume
  10 enemy projectiles
  11 the bike's colliders (its own shots and pick-ups: combat/range/combat_kit.py)"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "levels", "courses"))

from course_kit import mat, meaning, obj, shape  # noqa: E402

BODY_LAYER = 8
SENSOR_LAYER = 9
SHOT_LAYER = 10
BIKE_LAYER = 11
# The line of fire sees the scenery (layer 0), other enemies (8) and the bike (11).
LINE_OF_FIRE_MASK = (1 << 0) | (1 << BODY_LAYER) | (1 << BIKE_LAYER)

ORANGE = mat([0.96, 0.52, 0.12, 1])
DEEP_ORANGE = mat([0.78, 0.34, 0.08, 1])
CHARCOAL = mat([0.17, 0.18, 0.21, 1])
GREY = mat([0.42, 0.44, 0.48, 1])
STEEL = mat([0.78, 0.80, 0.84, 1])
VISOR = mat([1.0, 0.86, 0.35, 1], emission=[0.7, 0.5, 0.1])
YELLOW = mat([1.0, 0.83, 0.18, 1])
FLASH = mat([1.0, 0.9, 0.5, 1], emission=[1.0, 0.75, 0.3], lit=False)

# --- shared pieces --------------------------------------------------------------

def health_bar(height, fades=False):
    """The bar over the head; the health hides "HealthBar" (the fill's grandparent) at the defeat.
    With `fades` the canvas grows in through its own "HealthBarFadeUp" state."""
    fade = [{"type": "AnimationStateMachine", "animations": "HealthBar"}] if fades else []
    canvas = {"name": "Canvas", "scale": 0.01,
              "components": [{"type": "Canvas", "mode": "world", "worldSize": [120, 18]}] + fade,
              "children": [
                  {"name": "Back", "components": [{"type": "Image", "colour": [0.08, 0.09, 0.12, 0.85],
                                                    "cornerRadius": 6}]},
                  # The bar turns its back to the camera (it faces along the view), so the
                  # canvas's right end is the player's left: the fill drains towards it.
                  {"name": "Fill", "components": [
                      {"type": "RectPlacement", "anchor": "right", "position": [-4, 0], "size": [112, 10]},
                      {"type": "Image", "colour": [0.98, 0.55, 0.12, 1], "cornerRadius": 4},
                      meaning("enemyHealth")]}]}
    return {"name": "HealthBar", "position": [0, height, 0], "children": [canvas]}


def defeat_burst():
    return obj("DefeatBurst", (0, 1.1, 0), None, [{
        "type": "ParticleEmitter", "playOnCreate": False, "looping": False, "duration": 1.2, "emissionRate": 0,
        "bursts": [{"time": 0, "count": 40}], "shape": "sphere", "shapeRadius": 0.4, "speed": [2, 6],
        "lifetime": [0.5, 1.1], "size": [0.15, 0.4], "endSize": 0.3, "gravity": 0.6, "drag": 1.5,
        "startColour": [1.0, 0.62, 0.18, 1], "endColour": [0.35, 0.35, 0.38, 0], "blend": "alpha"}])


def aggressive_sparks():
    return obj("AggressiveSparks", (0, 1.6, 0), [-90, 0, 0], [{
        "type": "ParticleEmitter", "playOnCreate": False, "emissionRate": 18, "shape": "cone", "coneAngle": 35,
        "speed": [1, 2.5], "lifetime": [0.4, 0.8], "size": [0.08, 0.16], "endSize": 0.2,
        "startColour": [1.0, 0.45, 0.1, 1], "endColour": [1.0, 0.8, 0.2, 0]}])


def clip_arrays(name, clips):
    return obj(name, (0, 0, 0), None, [{"type": "SoundClipArray",
                                        "audioClips": [{"clip": c, "volume": v} for c, v in clips]}])


def agent(speed):
    return {"type": "NavigationAgent", "speed": speed, "angularSpeed": 360, "acceleration": 14, "radius": 0.5,
            "height": 2.0}


def legs(colour, apart, length):
    return [obj(f"Leg{side}", (x, 0, 0), None, [shape("box", [0.2, length, 0.22], colour, centre=[0, -length / 2, 0])])
            for side, x in (("L", -apart), ("R", apart))]


def health(root):
    return {"type": "EnemyHealth", "maxHealth": 100, "defeatParticles": f"{root}/DefeatBurst",
            "aggressiveParticles": f"{root}/AggressiveSparks", "healthBarCanvas": f"{root}/HealthBar/Canvas",
            "healthBarFill": f"{root}/HealthBar/Canvas/Fill", "defeatSoundClips": f"{root}/DefeatSounds"}


def key(t, v):
    return [round(t, 3), v]


def track(path, prop, keys):
    """A track on the object at `path` below the animated one; None: the animated object itself."""
    t = {"property": prop, "keys": keys}
    if path is not None:
        t = dict({"object": path}, **t)
    return t


def swing(path, period, amplitude, axis=0, base=(0, 0, 0)):
    """A looping swing about one axis: base, +amplitude, base, -amplitude, base."""
    keys = []
    for i, offset in enumerate((0, amplitude, 0, -amplitude, 0)):
        v = list(base)
        v[axis] = base[axis] + offset
        keys.append(key(i * period / 4, v))
    return track(path, "rotation", keys)


# --- the ranged enemy -------------------------------------------------------------

def ranged_enemy(root="RangedEnemy", patrolling=False):
    """The chasing ranged enemy, or with `patrolling` the one that walks a route,
    with the floating score and a yellow antenna that tells it apart."""
    arm_r = obj("ShoulderR", (0.4, 0.58, 0), None, [shape("sphere", [0.22, 0.22, 0.22], DEEP_ORANGE)], [
        obj("ArmR", (0, 0, 0), None, [shape("box", [0.16, 0.5, 0.16], ORANGE, centre=[0, -0.25, 0])], [
            obj("Gun", (0, -0.48, 0.04), None, [shape("box", [0.12, 0.55, 0.17], CHARCOAL, centre=[0, -0.22, 0])], [
                obj("Muzzle", (0, -0.52, 0), [90, 0, 0], None, [
                    obj("Flash", (0, 0, 0.1), None, [shape("sphere", [0.32, 0.32, 0.5], FLASH, castShadows=False)],
                        active=False)])])])])
    arm_l = obj("ShoulderL", (-0.4, 0.58, 0), None, [shape("sphere", [0.22, 0.22, 0.22], DEEP_ORANGE)], [
        obj("ArmL", (0, 0, 0), None, [shape("box", [0.16, 0.5, 0.16], ORANGE, centre=[0, -0.25, 0])])])
    torso = obj("Torso", (0, 0.12, 0), None, [shape("box", [0.6, 0.66, 0.34], ORANGE, centre=[0, 0.33, 0])], [
        obj("Vest", (0, 0.36, 0.12), None, [shape("box", [0.5, 0.4, 0.14], CHARCOAL)]),
        obj("Head", (0, 0.7, 0), None, [shape("box", [0.36, 0.36, 0.36], CHARCOAL, centre=[0, 0.18, 0])], [
            obj("Visor", (0, 0.2, 0.17), None, [shape("box", [0.3, 0.1, 0.05], VISOR, castShadows=False)])] +
            ([antenna()] if patrolling else [])),
        arm_r, arm_l])
    hips = obj("Hips", (0, 0.95, 0), None, [shape("box", [0.46, 0.22, 0.3], GREY)], [torso] + legs(GREY, 0.13, 0.92))
    muzzle = f"{root}/Hips/Torso/ShoulderR/ArmR/Gun/Muzzle"
    gun = f"{root}/Hips/Torso/ShoulderR/ArmR/Gun"
    if patrolling:
        brain = [{"type": "EnemyAICopy", "projectileSpawnPoint": muzzle, "gunTransform": gun,
                  "enemyProjectileObjectPool": "ObjectPoolEnemyProjectile1", "gunShootSound": f"{root}/GunSound",
                  "canShootCheckObstacleMask": LINE_OF_FIRE_MASK},
                 {"type": "EnemyHealthCopy", "maxHealth": 100, "attackTriggerCollider": f"{root}/AttackRange",
                  "normalCollider": root, "outerCollider": f"{root}/Outer", "defeatParticles": f"{root}/DefeatBurst",
                  "floatingScoreCanvas": f"{root}/FloatingScore", "healthBarCanvas": f"{root}/HealthBar/Canvas",
                  "healthBarFill": f"{root}/HealthBar/Canvas/Fill", "defeatSoundClips": f"{root}/DefeatSounds"}]
        extras = [floating_score(2.3), obj("GunSound", (0, 1.4, 0), None, [
            {"type": "AudioSource", "clip": "enemyShot1", "spatial": True, "minDistance": 6, "maxDistance": 120}])]
    else:
        brain = [{"type": "EnemyAI", "projectileSpawnPoint": muzzle, "gunTransform": gun,
                  "canShootCheckObstacleMask": LINE_OF_FIRE_MASK, "attackTriggerCollider": f"{root}/AttackRange",
                  "normalCollider": root, "outerCollider": f"{root}/Outer",
                  "attackSoundClipArrays": [f"{root}/ShotSounds"]},
                 health(root)]
        extras = [aggressive_sparks(), clip_arrays("ShotSounds", [("enemyShot1", 0.55), ("enemyShot2", 0.55)])]
    return {
        "name": root, "tag": "Enemy", "layer": BODY_LAYER,
        "components": [
            agent(5),
            {"type": "AnimationStateMachine", "animations": "RangedEnemy"},
            {"type": "CapsuleCollider", "radius": 0.45, "height": 1.9, "centre": [0, 0.95, 0]},
        ] + brain,
        "children": [
            hips,
            health_bar(2.3, fades=patrolling),
            obj("AttackRange", (0, 1, 0), None, [{"type": "SphereCollider", "isTrigger": True, "radius": 15},
                                                  {"type": "AttackTrigger", "enemyAI": root}], layer=SENSOR_LAYER),
            # Inside the body capsule: it keeps the body solid and never takes a hit first.
            obj("Outer", (0, 0, 0), None, [{"type": "CapsuleCollider", "radius": 0.35, "height": 1.7,
                                            "centre": [0, 0.95, 0]}], layer=BODY_LAYER),
            defeat_burst(),
        ] + extras + [
            clip_arrays("DefeatSounds", [("enemyDefeat1", 0.8), ("enemyDefeat2", 0.8), ("enemyDefeat3", 0.8)]),
        ],
    }


def antenna():
    return obj("Antenna", (0.1, 0.36, -0.08), None, [shape("box", [0.04, 0.4, 0.04], STEEL, centre=[0, 0.2, 0])], [
        obj("Tip", (0, 0.42, 0), None, [shape("sphere", [0.12, 0.12, 0.12], YELLOW, castShadows=False)])])


def floating_score(height):
    """The points that rise over a defeated patrolling enemy; hidden until then. The
    health turns the canvas's back to the camera, so it is mirrored to read right."""
    return {"name": "FloatingScore", "position": [0, height, 0], "active": False, "scale": [-0.012, 0.012, 0.012],
            "components": [{"type": "Canvas", "mode": "world", "worldSize": [220, 90]}],
            "children": [{"name": "Points", "components": [
                {"type": "Text", "text": "+250", "size": 72, "bold": True, "colour": [1.0, 0.86, 0.24, 1],
                 "outline": 4}]}]}


def health_bar_animation():
    """The patrolling enemy's bar grows in when some component shows it."""
    return {"clips": [{"name": "Still", "tracks": [track(None, "scale", [key(0, [0.01, 0.01, 0.01])])]},
                      {"name": "HealthBarFadeUp", "length": 0.25, "tracks": [
                          track(None, "scale", [key(0, [0.002, 0.002, 0.002]), key(0.25, [0.01, 0.01, 0.01])])]}],
            "layers": [{"name": "Base", "defaultState": "Still", "states": [
                {"name": "Still", "clip": "Still"},
                {"name": "HealthBarFadeUp", "clip": "HealthBarFadeUp", "transitions": [{"to": "Still", "exitTime": 1}]}]}]}


def ranged_animation():
    t = "Hips/Torso"
    arm_r, arm_l = f"{t}/ShoulderR/ArmR", f"{t}/ShoulderL/ArmL"
    flash = f"{t}/ShoulderR/ArmR/Gun/Muzzle/Flash"

    def walk(name, period, stride, lean):
        return {"name": name, "loop": True, "length": period, "tracks": [
            swing("Hips/LegL", period, stride), swing("Hips/LegR", period, -stride),
            swing(arm_l, period, -stride * 0.7), swing(arm_r, period, stride * 0.5, base=(-25, 0, 0)),
            track(t, "rotation", [key(0, [lean, 0, 0]), key(period, [lean, 0, 0])]),
            track("Hips", "position", [key(0, [0, 0.95, 0]), key(period / 4, [0, 1.0, 0]), key(period / 2, [0, 0.95, 0]),
                                       key(3 * period / 4, [0, 1.0, 0]), key(period, [0, 0.95, 0])]),
            track(flash, "active", [key(0, False)]),
        ]}

    aim_arms = [track(arm_r, "rotation", [key(0, [-90, 0, 0])]),
                track(arm_l, "rotation", [key(0, [-75, 28, 0])])]
    return {
        "parameters": [{"name": "Attacking", "type": "bool"}, {"name": "Avoiding", "type": "bool"},
                       {"name": "Shoot", "type": "trigger"}, {"name": "PlayerOutOfEnergy", "type": "trigger"},
                       {"name": "Defeated", "type": "trigger"}],
        "clips": [
            walk("Walk", 0.8, 28, 4),
            walk("Run", 0.5, 45, 16),
            {"name": "Aim", "loop": True, "length": 2, "tracks": aim_arms + [
                track("Hips/LegL", "rotation", [key(0, [-12, 0, 0])]), track("Hips/LegR", "rotation", [key(0, [10, 0, 0])]),
                track(t, "rotation", [key(0, [0, 0, 0]), key(1, [3, 0, 0]), key(2, [0, 0, 0])]),
                track(flash, "active", [key(0, False)])]},
            {"name": "Shoot", "length": 0.35, "tracks": [
                track(arm_r, "rotation", [key(0, [-90, 0, 0]), key(0.06, [-108, 0, 0]), key(0.35, [-90, 0, 0])]),
                track(arm_l, "rotation", [key(0, [-75, 28, 0])]),
                track(t, "rotation", [key(0, [0, 0, 0]), key(0.06, [-6, 0, 0]), key(0.35, [0, 0, 0])]),
                track(flash, "active", [key(0, True), key(0.09, False)])]},
            {"name": "Fall", "length": 1.0, "tracks": [
                track("Hips", "rotation", [key(0, [0, 0, 0]), key(0.7, [-82, 0, 0]), key(1.0, [-88, 0, 0])]),
                track("Hips", "position", [key(0, [0, 0.95, 0]), key(0.7, [0, 0.3, 0]), key(1.0, [0, 0.22, 0])]),
                track(arm_r, "rotation", [key(0, [-90, 0, 0]), key(0.7, [-170, 0, 20])]),
                track(arm_l, "rotation", [key(0, [-60, 0, 0]), key(0.7, [-170, 0, -20])]),
                track(flash, "active", [key(0, False)])]},
            {"name": "Taunt", "loop": True, "length": 1.2, "tracks": [
                track(arm_r, "rotation", [key(0, [-170, 0, 10]), key(0.6, [-150, 0, 25]), key(1.2, [-170, 0, 10])]),
                track(arm_l, "rotation", [key(0, [-170, 0, -10]), key(0.6, [-150, 0, -25]), key(1.2, [-170, 0, -10])]),
                track(flash, "active", [key(0, False)])]},
        ],
        "layers": [{"name": "Base", "defaultState": "Walk", "states": [
            {"name": "Walk", "clip": "Walk", "transitions": [
                {"to": "Run", "when": [{"parameter": "Avoiding", "equals": True}], "duration": 0.2},
                {"to": "Aim", "when": [{"parameter": "Attacking", "equals": True}], "duration": 0.2}]},
            {"name": "Run", "clip": "Run", "transitions": [
                {"to": "Aim", "when": [{"parameter": "Avoiding", "equals": False},
                                       {"parameter": "Attacking", "equals": True}], "duration": 0.25},
                {"to": "Walk", "when": [{"parameter": "Avoiding", "equals": False},
                                        {"parameter": "Attacking", "equals": False}], "duration": 0.25}]},
            {"name": "Aim", "clip": "Aim", "transitions": [
                {"to": "Shoot", "when": [{"parameter": "Shoot"}]},
                {"to": "Run", "when": [{"parameter": "Avoiding", "equals": True}], "duration": 0.1},
                {"to": "Walk", "when": [{"parameter": "Attacking", "equals": False}], "duration": 0.1}]},
            {"name": "Shoot", "clip": "Shoot", "transitions": [{"to": "Aim", "exitTime": 1}]},
            {"name": "Fall", "clip": "Fall"},
            {"name": "Taunt", "clip": "Taunt"},
        ], "fromAnyState": [
            {"to": "Fall", "when": [{"parameter": "Defeated"}], "duration": 0.1},
            {"to": "Taunt", "when": [{"parameter": "PlayerOutOfEnergy"}], "duration": 0.2}]}],
    }


# --- the melee enemies ------------------------------------------------------------

def melee_enemy(avoiding):
    root = "MeleeEnemyAvoiding" if avoiding else "MeleeEnemy"
    model = f"{root}/Model"
    body = DEEP_ORANGE if avoiding else ORANGE
    edge = obj("Edge", (0, -0.65, 0), None, [
        {"type": "BoxCollider", "isTrigger": True, "size": [0.5, 1.4, 0.7]},
        {"type": "MeleeDamageTrigger", "damage": 15}], layer=SENSOR_LAYER, active=False)
    blade = obj("Blade", (0, -0.58, 0), None, [shape("box", [0.08, 1.3, 0.26], STEEL, centre=[0, -0.62, 0])], [
        obj("Guard", (0, 0, 0), None, [shape("box", [0.16, 0.08, 0.4], CHARCOAL)]),
        obj("Stripe", (0, -0.62, 0.13), None, [shape("box", [0.1, 1.2, 0.03], mat([0.98, 0.55, 0.12, 1]),
                                                      castShadows=False)]),
        edge])
    arm_r = obj("ShoulderR", (0.52, 0.58, 0), None, [shape("sphere", [0.3, 0.3, 0.3], CHARCOAL)], [
        obj("ArmR", (0, 0, 0), None, [shape("box", [0.22, 0.6, 0.22], body, centre=[0, -0.3, 0])], [blade])])
    arm_l = obj("ShoulderL", (-0.52, 0.58, 0), None, [shape("sphere", [0.3, 0.3, 0.3], CHARCOAL)], [
        obj("ArmL", (0, 0, 0), None, [shape("box", [0.22, 0.6, 0.22], body, centre=[0, -0.3, 0])])])
    head_parts = [obj("Eyes", (0, 0.2, 0.19), None, [shape("box", [0.26, 0.07, 0.04], VISOR, castShadows=False)])]
    if avoiding:
        head_parts += [obj(f"Horn{s}", (x, 0.36, 0), [0, 0, -x * 60], [shape("cone", [0.12, 0.32, 0.12], STEEL,
                                                                              centre=[0, 0.16, 0], segments=6)])
                       for s, x in (("L", -0.15), ("R", 0.15))]
    torso_parts = [
        obj("Head", (0, 0.74, 0), None, [shape("box", [0.38, 0.36, 0.38], CHARCOAL, centre=[0, 0.18, 0])], head_parts),
        arm_r, arm_l]
    if avoiding:
        torso_parts.append(obj("Stripe", (0, 0.36, 0.23), None, [shape("box", [0.7, 0.12, 0.03], YELLOW,
                                                                        castShadows=False)]))
    torso = obj("Torso", (0, 0.14, 0), None, [shape("box", [0.82, 0.7, 0.46], body, centre=[0, 0.35, 0])],
                torso_parts)
    hips = obj("Hips", (0, 0.95, 0), None, [shape("box", [0.6, 0.26, 0.36], GREY)], [torso] + legs(GREY, 0.18, 0.92))
    ai = {"type": "EnemyMeleeAIBasic", "normalCollider": root, "attacks": ["Strike1", "Strike2"],
          "attackSoundClipArrays": [f"{root}/StrikeSounds1", f"{root}/StrikeSounds2"]}
    if avoiding:
        ai.update({"enemyType": "Avoiding", "avoidFrequencyRank": 3, "minAvoidCheckTime": 2.5, "maxAvoidCheckTime": 5})
    return {
        "name": root, "tag": "Enemy", "layer": BODY_LAYER,
        "components": [
            agent(3),
            {"type": "CapsuleCollider", "radius": 0.5, "height": 1.95, "centre": [0, 0.98, 0]},
            ai,
            health(root),
        ],
        "children": [
            obj("Model", (0, 0, 0), None, [{"type": "AnimationStateMachine", "animations": "MeleeEnemy"},
                                           {"type": "PlayEnemyAttackSound"}], [hips]),
            health_bar(2.35),
            defeat_burst(), aggressive_sparks(),
            clip_arrays("StrikeSounds1", [("enemyStrike1", 0.7)]),
            clip_arrays("StrikeSounds2", [("enemyStrike2", 0.7)]),
            clip_arrays("DefeatSounds", [("enemyDefeat1", 0.8), ("enemyDefeat2", 0.8), ("enemyDefeat3", 0.8)]),
        ],
    }


def melee_animation():
    t = "Hips/Torso"
    arm_r, arm_l = f"{t}/ShoulderR/ArmR", f"{t}/ShoulderL/ArmL"
    edge = f"{t}/ShoulderR/ArmR/Blade/Edge"
    rest = [track(edge, "active", [key(0, False)])]

    def strike(name, arm_keys, torso_keys, hot, sound):
        return {"name": name, "length": 1.0, "tracks": [
            track(arm_r, "rotation", arm_keys), track(t, "rotation", torso_keys),
            track(arm_l, "rotation", [key(0, [-20, 0, -15])]),
            # The blade hurts only while it swings through.
            track(edge, "active", [key(0, False), key(hot[0], True), key(hot[1], False)])],
            "events": [{"time": hot[0] + 0.05, "call": "PlayAttackSound", "arg": sound}]}

    return {
        "parameters": [{"name": "Walking", "type": "bool"}, {"name": "Strike1", "type": "trigger"},
                       {"name": "Strike2", "type": "trigger"}, {"name": "PlayerOutOfEnergy", "type": "trigger"},
                       {"name": "Defeated", "type": "trigger"}],
        "clips": [
            {"name": "Idle", "loop": True, "length": 2, "tracks": rest + [
                track(t, "rotation", [key(0, [4, 0, 0]), key(1, [7, 0, 0]), key(2, [4, 0, 0])]),
                track(arm_r, "rotation", [key(0, [-30, 0, 8])]), track(arm_l, "rotation", [key(0, [-20, 0, -12])])]},
            {"name": "Walk", "loop": True, "length": 0.9, "tracks": rest + [
                swing("Hips/LegL", 0.9, 26), swing("Hips/LegR", 0.9, -26), swing(arm_l, 0.9, -20),
                swing(arm_r, 0.9, 12, base=(-30, 0, 8)),
                track("Hips", "position", [key(0, [0, 0.95, 0]), key(0.225, [0, 1.0, 0]), key(0.45, [0, 0.95, 0]),
                                           key(0.675, [0, 1.0, 0]), key(0.9, [0, 0.95, 0])])]},
            # Overhead chop: raised behind the head, down through the front.
            strike("Strike1", [key(0, [-30, 0, 8]), key(0.35, [-165, 0, 5]), key(0.55, [-35, 0, 5]),
                               key(1.0, [-30, 0, 8])],
                   [key(0, [4, 0, 0]), key(0.35, [-10, 0, 0]), key(0.55, [22, 0, 0]), key(1.0, [4, 0, 0])],
                   (0.38, 0.62), 0),
            # Low sweep from the right across the front.
            strike("Strike2", [key(0, [-30, 0, 8]), key(0.3, [-60, 75, 0]), key(0.6, [-60, -65, 0]),
                               key(1.0, [-30, 0, 8])],
                   [key(0, [4, 0, 0]), key(0.3, [8, 30, 0]), key(0.6, [10, -30, 0]), key(1.0, [4, 0, 0])],
                   (0.32, 0.62), 1),
            {"name": "Fall", "length": 1.0, "tracks": rest + [
                track("Hips", "rotation", [key(0, [0, 0, 0]), key(0.6, [-80, 0, 0]), key(1.0, [-88, 0, 0])]),
                track("Hips", "position", [key(0, [0, 0.95, 0]), key(0.6, [0, 0.35, 0]), key(1.0, [0, 0.26, 0])]),
                track(arm_r, "rotation", [key(0, [-30, 0, 8]), key(0.6, [-160, 0, 30])]),
                track(arm_l, "rotation", [key(0, [-20, 0, -12]), key(0.6, [-160, 0, -30])])]},
            {"name": "Taunt", "loop": True, "length": 1.0, "tracks": rest + [
                track(arm_r, "rotation", [key(0, [-175, 0, 10]), key(0.5, [-150, 0, 20]), key(1.0, [-175, 0, 10])]),
                track(arm_l, "rotation", [key(0, [-175, 0, -10]), key(0.5, [-150, 0, -20]), key(1.0, [-175, 0, -10])])]},
        ],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle", "transitions": [
                {"to": "Strike1", "when": [{"parameter": "Strike1"}], "duration": 0.05},
                {"to": "Strike2", "when": [{"parameter": "Strike2"}], "duration": 0.05},
                {"to": "Walk", "when": [{"parameter": "Walking", "equals": True}], "duration": 0.2}]},
            {"name": "Walk", "clip": "Walk", "transitions": [
                {"to": "Strike1", "when": [{"parameter": "Strike1"}], "duration": 0.05},
                {"to": "Strike2", "when": [{"parameter": "Strike2"}], "duration": 0.05},
                {"to": "Idle", "when": [{"parameter": "Walking", "equals": False}], "duration": 0.2}]},
            {"name": "Strike1", "clip": "Strike1", "tag": "Attack", "transitions": [{"to": "Idle", "exitTime": 1}]},
            {"name": "Strike2", "clip": "Strike2", "tag": "Attack", "transitions": [{"to": "Idle", "exitTime": 1}]},
            {"name": "Fall", "clip": "Fall"},
            {"name": "Taunt", "clip": "Taunt"},
        ], "fromAnyState": [
            {"to": "Fall", "when": [{"parameter": "Defeated"}], "duration": 0.1},
            {"to": "Taunt", "when": [{"parameter": "PlayerOutOfEnergy"}], "duration": 0.2}]}],
    }


# --- shots and sounds -------------------------------------------------------------

def projectile():
    return {
        "name": "EnemyProjectile", "layer": SHOT_LAYER,
        "components": [
            {"type": "RigidBody", "mass": 0.1, "useGravity": False, "angularDrag": 0},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.22},
            {"type": "ProjectileEnemy", "speed": 24, "damage": 10},
            shape("sphere", [0.3, 0.3, 0.3], mat([1.0, 0.55, 0.1, 1], emission=[1.0, 0.45, 0.05], lit=False),
                  castShadows=False, segments=8),
        ],
        "children": [obj("Trail", (0, 0, 0), None, [{
            "type": "ParticleEmitter", "emissionRate": 60, "shape": "point", "speed": [0, 0.2], "lifetime": [0.2, 0.3],
            "size": [0.22, 0.28], "endSize": 0.2, "startColour": [1.0, 0.6, 0.15, 0.9], "endColour": [1.0, 0.3, 0.05, 0]}])],
    }


def object_pools():
    """The holder the ranged enemies look for: tag "ObjectPools", child "ObjectPoolEnemyProjectile1"."""
    return {"name": "ObjectPools", "tag": "ObjectPools", "children": [
        {"name": "ObjectPoolEnemyProjectile1", "position": [0, -50, 0],
         "components": [{"type": "ObjectPool", "objectToPool": "EnemyProjectile", "amountOfObjects": 24}]}]}


def sound_source():
    return {"name": "EnemySoundSource", "components": [{"type": "AudioSource", "spatial": True, "minDistance": 6,
                                                        "maxDistance": 120}]}


def templates():
    return {
        "RangedEnemy": ranged_enemy(),
        "PatrolEnemy": ranged_enemy("PatrolEnemy", patrolling=True),
        "MeleeEnemy": melee_enemy(False),
        "MeleeEnemyAvoiding": melee_enemy(True),
        "EnemyProjectile": projectile(),
        "EnemyObjectPools": object_pools(),
        "EnemySoundSource": sound_source(),
    }


def animations():
    return {"RangedEnemy": ranged_animation(), "MeleeEnemy": melee_animation(), "HealthBar": health_bar_animation()}


def level_sounds():
    """The "Sounds" holder a level with enemies needs: pick-up and damage sounds and
    the pools that play defeats and strikes where the enemy stands."""
    pool = {"type": "SoundObjectPool", "objectToPool": "EnemySoundSource", "amountOfObjects": 6}
    return {"name": "Sounds", "components": [
        {"type": "Sounds", "energyPickUpSound": "Sounds/PickUp", "damageSound": "Sounds/Damage",
         "damageSoundClips": ["damageHit1", "damageHit2"], "enemyDefeatSoundObjectPool": "Sounds/DefeatPool",
         "enemyAttackSoundObjectPool": "Sounds/AttackPool"}],
        "children": [
            {"name": "PickUp", "components": [{"type": "AudioSource", "clip": "energyPickUp", "volume": 0.8}]},
            {"name": "Damage", "components": [{"type": "AudioSource", "clip": "damageHit1", "volume": 0.9}]},
            {"name": "DefeatPool", "components": [pool]},
            {"name": "AttackPool", "components": [dict(pool, amountOfObjects=8)]}]}
