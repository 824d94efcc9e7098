"""Hazards, patrolling guards and animated scenery of the mission levels, one
list per level (templates from enemies/lab/hazard_kit.py and enemy_kit.py).

Each entry is placed on a pad by an offset from the pad's centre. Patrolling
guards carry the floating-score health, which tells the level manager
nothing: they are extra, never part of the level's enemy count, so a level
is won by the enemies it counts whether the guards fall or not.

  ("LightningStream" | "DamageZone" | "PushPlatform", pad, dx, dz, yaw)
  ("PatrolEnemy", pad, dx, dz, yaw, route): route 2 or 4 lays out its own
      points; a list of (dx, dz) places waypoints on the pad
  ("SceneryTurret", pad, dx, dz, yaw), ("SceneryShip", pad, dx, dz, height)
"""

from course_kit import obj, r3

# The first level stays a plain introduction.
HAZARDS = {
    (1, 2): [("LightningStream", 1, -16, 12, 0), ("PatrolEnemy", 1, 20, 2, 180, 2),
             ("SceneryTurret", 2, 24, 24, 200), ("SceneryShip", 1, 0, 30, 18)],
    (1, 3): [("DamageZone", 1, 10, -6, 0), ("PushPlatform", 2, -14, -10, 0),
             ("PatrolEnemy", 2, 0, 12, 180, [(-14, 12), (0, 20), (14, 12)]), ("SceneryShip", 2, 0, 0, 20)],
    (1, 4): [("LightningStream", 2, -10, 4, 0), ("DamageZone", 3, -12, 4, 0), ("PatrolEnemy", 3, 10, 10, 180, 4),
             ("SceneryTurret", 1, -22, 22, 160)],
    (2, 1): [("DamageZone", 1, -10, -4, 0), ("PushPlatform", 1, 14, -8, 0), ("PatrolEnemy", 2, -12, 10, 180, 4),
             ("SceneryTurret", 2, 22, 22, 200), ("SceneryShip", 1, 0, 20, 17)],
    (2, 2): [("LightningStream", 2, 18, -18, 0), ("PatrolEnemy", 3, -10, 12, 180, 2), ("SceneryShip", 3, 0, 0, 20)],
    (2, 3): [("PushPlatform", 2, 12, -10, 0), ("DamageZone", 3, 8, 0, 0),
             ("PatrolEnemy", 1, 0, 12, 180, [(-12, 14), (12, 14)]), ("SceneryTurret", 3, -24, 24, 140)],
}


def placed(world, level, pads):
    """The objects of one level's list, named after their pad."""
    objects = []
    for k, entry in enumerate(HAZARDS.get((world, level), [])):
        kind, pad_index = entry[0], entry[1]
        pad = pads[pad_index]
        at = (pad.x + entry[2], 0, pad.z + entry[3])
        name = f"{kind}{pad_index}_{k}"
        if kind == "SceneryShip":
            objects.append({"template": kind, "name": name, "position": r3((at[0], entry[4], at[2]))})
        elif kind == "PatrolEnemy":
            objects += patrol(name, at, entry[4], entry[5], pad)
        else:
            objects.append({"template": kind, "name": name, "position": r3(at), "rotation": r3([0, entry[4], 0])})
    return objects


def patrol(name, at, yaw, route, pad):
    # The pool is the level's; the template cannot reach outside itself.
    fields = {"enemyProjectileObjectPool": "ObjectPools/ObjectPoolEnemyProjectile1"}
    extra = []
    if isinstance(route, int):
        fields.update(numberOfAutoWaypoints=route)
    else:
        # Plain names, unique in the level: the first object of that name.
        extra = [obj(f"{name}Point{i}", (pad.x + dx, 0, pad.z + dz)) for i, (dx, dz) in enumerate(route)]
        fields["waypoints"] = [f"{name}Point{i}" for i in range(len(route))]
    guard = {"template": "PatrolEnemy", "name": name, "position": r3(at), "rotation": r3([0, yaw, 0]),
             "override": {"EnemyAICopy": fields}}
    return extra + [guard]
