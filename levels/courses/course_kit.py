"""Pieces the point-run courses are built from: ground, road, ramps, rings,
scenery. Each function returns scene-data objects (see assets/README.md).

World axes: +y up, +z forward, +x right; a heading is the yaw in degrees
(0 = +z, 90 = +x). Rotations are Euler degrees [x, y, z]."""

import math

GROUND_Y = 5.0  # the timed-run reset point (45, 6, 50) sits one metre above it


def r3(v):
    return [round(float(x), 3) for x in v]


def forward(heading):
    a = math.radians(heading)
    return (math.sin(a), 0.0, math.cos(a))


def mat(colour, **extra):
    m = {"colour": list(colour)}
    m.update(extra)
    return m


def shape(kind, size, material, **extra):
    c = {"type": "MeshRenderer", "shape": kind, "size": r3(size), "materials": [material]}
    c.update(extra)
    return c


def box_collider(size):
    return {"type": "BoxCollider", "size": r3(size)}


def obj(name, position, rotation=None, components=None, children=None, **extra):
    o = {"name": name, "position": r3(position)}
    if rotation and any(abs(x) > 1e-6 for x in rotation):
        o["rotation"] = r3(rotation)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(extra)
    return o


def group(name, children, position=(0, 0, 0)):
    return {"name": name, "position": r3(position), "children": children}


# --- the road -----------------------------------------------------------------

class Path:
    """A route made of straights and arcs, sampled to points with headings."""

    def __init__(self, start, heading):
        self.pieces = []
        self.at = (start[0], start[2])
        self.heading = heading

    def straight(self, length):
        f = forward(self.heading)
        a = self.at
        b = (a[0] + f[0] * length, a[1] + f[2] * length)
        self.pieces.append(("straight", a, b, self.heading, length))
        self.at = b
        return self

    def arc(self, radius, turn):
        """turn < 0 is a left turn (heading decreases)."""
        steps = max(2, int(abs(turn) / 10))
        points = []
        x, z, h = self.at[0], self.at[1], self.heading
        step = turn / steps
        seg = 2 * radius * math.sin(math.radians(abs(step)) / 2)
        for _ in range(steps):
            hm = h + step / 2
            f = forward(hm)
            nx, nz = x + f[0] * seg, z + f[2] * seg
            points.append(((x, z), (nx, nz), hm, seg))
            x, z, h = nx, nz, h + step
        self.pieces.append(("arc", points))
        self.at = (x, z)
        self.heading = h
        return self

    def segments(self):
        """(a, b, heading, length) for every straight run of the route."""
        out = []
        for p in self.pieces:
            if p[0] == "straight":
                out.append((p[1], p[2], p[3], p[4]))
            else:
                out.extend(p[1])
        return out

    def length(self):
        return sum(s[3] for s in self.segments())

    def point_at(self, distance):
        """(x, z, heading) at a distance along the route."""
        d = distance % self.length()
        for a, b, h, l in self.segments():
            if d <= l:
                t = d / l
                return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, h)
            d -= l
        a, b, h, l = self.segments()[-1]
        return (b[0], b[1], h)


def placed(template, name, position, heading):
    o = {"template": template, "name": name, "position": r3(position)}
    if abs(heading) > 1e-6:
        o["rotation"] = r3([0, heading, 0])
    return o


def road(path, width, y, asphalt, name="Road"):
    """The drawn road (the ground carries the bike): asphalt, centre dashes
    ("RoadDash"), kerbs on the bends ("KerbOrange", "KerbWhite")."""
    children = []
    for i, (a, b, h, l) in enumerate(path.segments()):
        mid = ((a[0] + b[0]) / 2, y, (a[1] + b[1]) / 2)
        children.append(obj(f"Asphalt{i}", mid, [0, h, 0],
                            [shape("box", [width, 0.1, l + 0.6], asphalt, castShadows=False)]))
    # Centre dashes every 8 m, kerb blocks every 4 m on both edges of the bends.
    total = path.length()
    d, n = 0.0, 0
    while d < total:
        x, z, h = path.point_at(d)
        children.append(placed("RoadDash", f"Dash{n}", (x, y + 0.06, z), h))
        d += 8.0
        n += 1
    k = 0
    for p in path.pieces:
        if p[0] != "arc":
            continue
        for a, b, h, l in p[1]:
            for side in (-1, 1):
                f = forward(h + 90)
                for t in (0.25, 0.75):
                    x = a[0] + (b[0] - a[0]) * t + f[0] * side * (width / 2 + 0.5)
                    z = a[1] + (b[1] - a[1]) * t + f[2] * side * (width / 2 + 0.5)
                    kind = "KerbOrange" if k % 2 == 0 else "KerbWhite"
                    children.append(placed(kind, f"Kerb{k}", (x, y + 0.05, z), h))
                    k += 1
    return group(name, children)


# --- ramps and hills ----------------------------------------------------------

def ramp(name, start, heading, length, rise, width, material, thickness=1.0):
    """A solid slope whose top starts at start (x, y, z) and climbs `rise` over
    `length` along heading; negative rise slopes down."""
    pitch = math.degrees(math.atan2(rise, length))
    slope = math.hypot(length, rise)
    f = forward(heading)
    top_mid = (start[0] + f[0] * length / 2, start[1] + rise / 2, start[2] + f[2] * length / 2)
    # The box's centre sits half its thickness below the top face, along the face's normal.
    n_up = (-f[0] * math.sin(math.radians(pitch)), math.cos(math.radians(pitch)),
            -f[2] * math.sin(math.radians(pitch)))
    centre = [top_mid[i] - n_up[i] * thickness / 2 for i in range(3)]
    size = [width, thickness, slope + 0.2]
    return obj(name, centre, [-pitch, heading, 0], [shape("box", size, material), box_collider(size)])


def block(name, centre_top, heading, length, width, material, thickness=1.0):
    """A flat slab whose top face is at centre_top."""
    size = [width, thickness, length]
    c = (centre_top[0], centre_top[1] - thickness / 2, centre_top[2])
    return obj(name, c, [0, heading, 0], [shape("box", size, material), box_collider(size)])


def hill(name, path, at, up, flat, down, rise, width, material, y):
    """A gentle hump on a straight: slope up, plateau, slope down."""
    x, z, h = path.point_at(at)
    f = forward(h)
    p0 = (x, y, z)
    p1 = (x + f[0] * up, y + rise, z + f[2] * up)
    p2 = (p1[0] + f[0] * flat, y + rise, p1[2] + f[2] * flat)
    mid = ((p1[0] + p2[0]) / 2, y + rise, (p1[2] + p2[2]) / 2)
    return group(name, [
        ramp("Up", p0, h, up, rise, width, material),
        block("Top", mid, h, flat + 0.4, width, material),
        ramp("Down", p2, h, down, -rise, width, material),
    ])


def kicker(name, path, at, length, rise, width, material, y):
    """A short jump ramp with a steep drop behind it."""
    x, z, h = path.point_at(at)
    return ramp(name, (x, y, z), h, length, rise, width, material)


# --- pickups and scenery ------------------------------------------------------

def pickup(template, name, path, at, height, y, lateral=0.0, extra_height=0.0):
    x, z, h = path.point_at(at)
    side = forward(h + 90)
    return {"template": template, "name": name,
            "position": r3((x + side[0] * lateral, y + height + extra_height, z + side[2] * lateral)),
            "rotation": r3([0, h, 0])}


def tree(name, position, height, crown, trunk):
    return obj(name, position, None, [shape("cylinder", [0.5, height * 0.4, 0.5], trunk, centre=[0, height * 0.2, 0])],
               [obj("Crown", (0, height * 0.4, 0), None,
                    [shape("cone", [height * 0.45, height * 0.7, height * 0.45], crown, centre=[0, height * 0.35, 0],
                           segments=7)])])


def along(path, start, end, spacing, offset, make):
    """Calls make(index, (x, z), heading) at points beside the route."""
    out = []
    d, i = start, 0
    while d < end:
        x, z, h = path.point_at(d)
        side = forward(h + 90)
        out.append(make(i, (x + side[0] * offset, z + side[2] * offset), h))
        d += spacing
        i += 1
    return out
