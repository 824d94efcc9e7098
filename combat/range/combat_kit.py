"""The combat content shared by every armed scene: the bike's shots and their
effects, the pick-ups, the combat HUD and the energy bar's animation.

Layers (assets/settings.json keeps the bike's shots off the bike, each other,
pick-ups and the enemies' sensors and shots; enemies/lab/enemy_kit.py has 8 to 10):
  11 the bike's colliders
  12 the bike's shots (missiles, bullets)
  13 pick-ups
"""

from course_kit import mat, meaning, obj, shape
from ui_kit import BLUE, ORANGE, PANEL, WHITE, YELLOW, element, image, label, text

BIKE_LAYER, SHOT_LAYER, PICKUP_LAYER = 11, 12, 13
# Rays and blasts look at every layer but the bike's and its shots'.
NOT_BIKE_OR_SHOTS = ~((1 << BIKE_LAYER) | (1 << SHOT_LAYER))
# A blast also leaves the pick-ups alone.
BLAST_MASK = NOT_BIKE_OR_SHOTS & ~(1 << PICKUP_LAYER)

FLAME = [1.0, 0.72, 0.25, 1]
SMOKE = [0.55, 0.56, 0.6, 0.55]
GLOW = lambda colour: mat(colour, blend="additive", lit=False, castShadows=False, receiveShadows=False)


def emitter(**fields):
    """A particle emitter that waits to be played, unless told otherwise."""
    e = {"type": "ParticleEmitter", "playOnCreate": False, "looping": False}
    e.update(fields)
    return e


def burst(count, **fields):
    return emitter(emissionRate=0, bursts=[{"time": 0, "count": count}], **fields)


# --- shots ---------------------------------------------------------------------

def missile_template():
    body = mat([0.9, 0.92, 0.95, 1])
    stripe = mat([0.16, 0.42, 0.86, 1])
    return {
        "name": "Missile", "layer": SHOT_LAYER,
        "components": [
            {"type": "RigidBody", "mass": 8, "useGravity": False, "angularDrag": 0},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.2},
            {"type": "ProjectileExploding", "enemyMask": BLAST_MASK},
        ],
        "children": [
            obj("Body", (0, 0, 0), [90, 0, 0], [shape("cylinder", [0.24, 1.0, 0.24], body, segments=10)]),
            obj("Band", (0, 0, 0.18), [90, 0, 0], [shape("cylinder", [0.25, 0.12, 0.25], stripe, segments=10)]),
            obj("Nose", (0, 0, 0.64), [90, 0, 0], [shape("cone", [0.24, 0.3, 0.24], stripe, segments=10)]),
            obj("FinX", (0, 0, -0.4), None, [shape("box", [0.6, 0.04, 0.22], stripe)]),
            obj("FinY", (0, 0, -0.4), None, [shape("box", [0.04, 0.6, 0.22], stripe)]),
            obj("Glow", (0, 0, -0.55), None, [shape("sphere", [0.3, 0.3, 0.3], GLOW(FLAME), castShadows=False)]),
            # Backwards out of the tail: a short flame and a long trail of smoke.
            obj("Flame", (0, 0, -0.55), [0, 180, 0], [emitter(
                playOnCreate=True, looping=True, duration=1, emissionRate=90, lifetime=[0.1, 0.16],
                speed=[4, 6], size=[0.32, 0.45], endSize=0.3, coneAngle=6, startColour=FLAME,
                endColour=[1, 0.3, 0.05, 0], worldSpace=False, maxParticles=40)]),
            obj("Trail", (0, 0, -0.6), [0, 180, 0], [emitter(
                playOnCreate=True, looping=True, duration=1, emissionRate=45, lifetime=[0.6, 0.9],
                speed=[0.3, 0.8], size=[0.22, 0.32], endSize=3, coneAngle=15, startColour=SMOKE,
                endColour=[0.7, 0.7, 0.72, 0], blend="alpha", maxParticles=60)]),
        ],
    }


def bullet_template():
    """A bullet of the levelled gun."""
    return {
        "name": "Bullet", "layer": SHOT_LAYER,
        "components": [
            {"type": "RigidBody", "mass": 0.05, "useGravity": False},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.06},
            {"type": "Projectile"},
            shape("capsule", [0.08, 0.4, 0.08], GLOW([1, 0.85, 0.4, 1]), castShadows=False),
        ],
    }


# --- effects -------------------------------------------------------------------

def explosion_template():
    return {
        "name": "MissileExplosion",
        "components": [
            {"type": "ImpactExplosionEffect", "impactParticles": "MissileExplosion",
             "explosionSound": "MissileExplosion", "explosionClips": ["explosion1", "explosion2", "explosion3"]},
            {"type": "BlastWave", "bodyMask": BLAST_MASK},
            {"type": "AudioSource", "clip": "explosion1", "spatial": True, "minDistance": 12, "volume": 0.9},
            # The fireball.
            burst(28, duration=1, shape="sphere", shapeRadius=0.6, lifetime=[0.45, 0.8], speed=[2.5, 5.5],
                  size=[1.4, 2.2], endSize=1.8, drag=2.5, startColour=[1, 0.62, 0.18, 1],
                  endColour=[0.8, 0.15, 0.02, 0]),
        ],
        "children": [
            obj("Flash", (0, 0, 0), None, [burst(3, duration=0.3, shape="point", lifetime=[0.12, 0.16], speed=[0, 0],
                                                 size=[5.5, 6.5], endSize=1.3, startColour=[1, 0.95, 0.8, 1],
                                                 endColour=[1, 0.8, 0.4, 0])]),
            obj("Smoke", (0, 0.4, 0), None, [burst(18, duration=3, shape="sphere", shapeRadius=1, lifetime=[1.6, 2.6],
                                                   speed=[0.8, 2], size=[1.6, 2.4], endSize=2.6, gravity=-0.06,
                                                   drag=0.8, startColour=[0.3, 0.3, 0.32, 0.8],
                                                   endColour=[0.5, 0.5, 0.52, 0], blend="alpha")]),
            obj("Debris", (0, 0, 0), [-90, 0, 0], [burst(22, duration=2, coneAngle=70, lifetime=[0.9, 1.5],
                                                         speed=[7, 13], size=[0.14, 0.26], endSize=1, gravity=1.4,
                                                         startColour=[0.2, 0.18, 0.16, 1],
                                                         endColour=[0.2, 0.18, 0.16, 1], blend="alpha")]),
        ],
    }


def hit_sparks_template():
    """Where a shot strikes an enemy: a bright spray of sparks."""
    return {
        "name": "HitSparks",
        "components": [
            {"type": "ImpactEffect", "impactParticles": "HitSparks"},
            burst(16, duration=0.6, shape="sphere", shapeRadius=0.15, lifetime=[0.2, 0.4], speed=[4, 8],
                  size=[0.12, 0.2], endSize=0.3, gravity=0.6, startColour=[1, 0.9, 0.45, 1],
                  endColour=[1, 0.45, 0.1, 0]),
        ],
        "children": [obj("Glow", (0, 0, 0), None, [burst(1, duration=0.3, shape="point", lifetime=[0.12, 0.12],
                                                           speed=[0, 0], size=[1.1, 1.1], endSize=0.4,
                                                           startColour=[1, 0.8, 0.4, 0.9],
                                                           endColour=[1, 0.5, 0.1, 0])])],
    }


def surface_impact_template():
    """Where a shot strikes the ground or a wall: dust and chips off the surface (+z is its normal)."""
    return {
        "name": "SurfaceImpact",
        "components": [
            {"type": "ImpactEffect", "impactParticles": "SurfaceImpact"},
            burst(10, duration=1, coneAngle=35, lifetime=[0.4, 0.7], speed=[1.5, 3], size=[0.25, 0.4], endSize=2.2,
                  drag=2, startColour=[0.62, 0.6, 0.56, 0.8], endColour=[0.7, 0.68, 0.64, 0], blend="alpha"),
        ],
        "children": [obj("Chips", (0, 0, 0), None, [burst(8, duration=1, coneAngle=45, lifetime=[0.35, 0.6],
                                                           speed=[4, 7], size=[0.06, 0.1], gravity=1.2,
                                                           startColour=[1, 0.85, 0.5, 1],
                                                           endColour=[1, 0.6, 0.2, 0])])],
    }


def invincibility_template():
    """A shimmer round the bike while a hit's invincibility lasts."""
    return {"name": "InvincibilityHitParticles", "position": [0, 0.2, 0], "components": [emitter(
        playOnCreate=True, looping=True, duration=1, emissionRate=40, shape="sphere", shapeRadius=1.1,
        lifetime=[0.35, 0.55], speed=[0.2, 0.5], size=[0.18, 0.3], endSize=0.2, startColour=[0.45, 0.75, 1, 0.9],
        endColour=[0.3, 0.55, 1, 0], worldSpace=False, maxParticles=60)]}


def player_hit_template():
    """One of the bike's own hit flashes (a ring of three takes turns)."""
    return {"name": "PlayerHitSpark", "components": [
        burst(14, duration=0.6, shape="sphere", shapeRadius=0.1, lifetime=[0.2, 0.35], speed=[3, 6],
              size=[0.12, 0.2], gravity=0.5, startColour=[1, 1, 1, 1], endColour=[1, 0.55, 0.15, 0])]}


def muzzle_flash(name, position, rotation=None, size=0.5):
    return obj(name, position, rotation, [burst(
        6, duration=0.1, coneAngle=12, lifetime=[0.05, 0.08], speed=[5, 9], size=[size * 0.5, size],
        endSize=0.4, startColour=[1, 0.95, 0.7, 1], endColour=[1, 0.6, 0.15, 0])])


# --- pick-ups ------------------------------------------------------------------

def energy_pickup_template():
    cell = mat([1.0, 0.83, 0.18, 1], emission=[0.45, 0.35, 0.02])
    return {
        "name": "EnergyPickUp", "layer": PICKUP_LAYER,
        "components": [
            {"type": "EnergyPickUp", "collectParticles": "EnergyPickUp/Collect", "objectRenderer": "EnergyPickUp/Model",
             "objectCollider": "EnergyPickUp"},
            {"type": "BoxCollider", "isTrigger": True, "size": [2.2, 2.4, 2.2], "centre": [0, 1.2, 0]},
        ],
        "children": [
            obj("Model", (0, 0.75, 0), None, [shape("capsule", [0.45, 0.9, 0.45], cell, segments=12)], children=[
                obj("Cap", (0, 0.5, 0), None, [shape("cylinder", [0.26, 0.12, 0.26], mat(WHITE), segments=10)]),
                obj("Cross", (0, 0, 0.23), None, [shape("box", [0.28, 0.08, 0.03], mat(WHITE, lit=False))]),
                obj("CrossUp", (0, 0, 0.23), None, [shape("box", [0.08, 0.28, 0.03], mat(WHITE, lit=False))]),
                obj("Halo", (0, 0, 0), None, [emitter(playOnCreate=True, looping=True, duration=1, emissionRate=10,
                                                      shape="sphere", shapeRadius=0.55, lifetime=[0.8, 1.2],
                                                      speed=[0.2, 0.5], size=[0.15, 0.25],
                                                      startColour=[1, 0.9, 0.4, 0.8],
                                                      endColour=[1, 0.9, 0.4, 0])]),
            ]),
            obj("Collect", (0, 0.75, 0), None, [burst(30, duration=1, shape="sphere", shapeRadius=0.4,
                                                    lifetime=[0.4, 0.7], speed=[3, 6], size=[0.2, 0.3],
                                                    startColour=[1, 0.95, 0.5, 1], endColour=[1, 0.8, 0.2, 0])]),
        ],
    }


# --- the combat HUD ------------------------------------------------------------

FIRE_PANEL = [0.08, 0.1, 0.14, 0.6]


def fire_button(name, component, position, size, icon, caption, key, extra=(), children=()):
    """A fire control above the right thumb, with the desktop key in its corner."""
    inner = [
        element("Icon", "top", (0, 14), (56, 56), [image(YELLOW, shape="icon", icon=icon, catchesPointer=False)]),
        element("Caption", "bottom", (0, -8), (size[0], 30), [text(caption, 22, bold=True)]),
        element("Key", "topRight", (-8, 6), (28, 28), [text(key, 20, colour=[1, 1, 1, 0.75], bold=True)]),
    ] + list(children)
    return element(name, "bottomRight", position, size,
                   [image(FIRE_PANEL, cornerRadius=22, outlineColour=YELLOW[:3] + [0.8], outlineThickness=3),
                    {"type": component}] + list(extra), inner)


def energy_bar():
    """Top left, beside where the levels keep their menu button."""
    return element("EnergyBar", "topLeft", (140, 22), (330, 62),
                   [image(PANEL, cornerRadius=14), {"type": "AnimationStateMachine", "animations": "EnergyBar"}], [
                       label("Caption", "ENERGY", 20, anchor="topLeft", position=(14, 4), box=(120, 24), bold=True,
                             align="left"),
                       element("Track", "bottom", (0, -10), (302, 22),
                               [image([0.02, 0.03, 0.05, 0.9], cornerRadius=6, catchesPointer=False)], [
                                   element("Fill", "left", (0, 0), (302, 22),
                                           [image(BLUE, cornerRadius=6, catchesPointer=False),
                                            meaning("playerEnergy")]),
                               ]),
                       # Flashes round the bar when a hit lands (the "EnergyBarShowFrame" state).
                       element("Frame", "stretch", (0, 0), (8, 8),
                               [image([0, 0, 0, 0], cornerRadius=16, outlineColour=YELLOW, outlineThickness=4,
                                      catchesPointer=False)], active=False),
                   ])


def combat_hud_template():
    # Drains down towards the bottom edge as the cool-down runs.
    cooldown = {"name": "Cooldown", "components": [
        {"type": "RectPlacement", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 1]},
        image([0.02, 0.03, 0.05, 0.6], cornerRadius=22, catchesPointer=False), {"type": "MissileCooldownFill"}]}
    return {"name": "CombatHud", "components": [{"type": "Canvas"}, {"type": "ShootKeys"}], "children": [
        fire_button("Gun", "ShootButton", (-32, -384), (170, 130), "crosshair", "GUN", "J"),
        fire_button("Missiles", "ShootMissileButton", (-218, -318), (150, 120), "missile",
                    "MISSILES", "K", extra=[{"type": "Button"}], children=[cooldown]),
        fire_button("Spread", "Shoot3Button", (-384, -172), (130, 130), "star", "SPREAD",
                    "L"),
        energy_bar(),
    ]}


def energy_bar_animation():
    return {
        "clips": [{"name": "ShowFrame", "length": 0.6, "tracks": [
            {"object": "Frame", "property": "active", "keys": [[0, True], [0.6, False]]},
            {"object": "Frame", "property": "scale",
             "keys": [[0, [1.06, 1.3, 1]], [0.2, [1, 1, 1]], [0.6, [1, 1, 1]]]},
        ]}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle"},
            {"name": "EnergyBarShowFrame", "clip": "ShowFrame",
             "transitions": [{"to": "Idle", "exitTime": 1}]},
        ]}],
    }


def templates():
    """Every template this kit writes, by file name."""
    return {
        "Missile": missile_template(),
        "Bullet": bullet_template(),
        "MissileExplosion": explosion_template(),
        "HitSparks": hit_sparks_template(),
        "SurfaceImpact": surface_impact_template(),
        "InvincibilityHitParticles": invincibility_template(),
        "PlayerHitSpark": player_hit_template(),
        "EnergyPickUp": energy_pickup_template(),
        "CombatHud": combat_hud_template(),
    }
