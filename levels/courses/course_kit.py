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


def shining(colour, glow, **extra):
    """A material lit from within at `glow` times its colour, as PaletteColour paints it."""
    return mat(colour, emission=r3([c * glow for c in colour[:3]]), **extra)


def meaning(name, glow=0):
    """Paints its object in the colour of a meaning in the player's palette
    (palette/MeaningColours.cpp). The colours written beside it are the standard
    palette's, so the file reads as the level is drawn by default."""
    c = {"type": "PaletteColour", "meaning": name}
    if glow:
        c["glow"] = glow
    return c


def shape(kind, size, material, **extra):
    c = {"type": "MeshView", "shape": kind, "size": r3(size), "materials": [material]}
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


def grounded_slope(centre, size, rotation):
    """A slab tilted about its width (rotation [tilt, yaw, 0]) made solid down to
    the floor at y 0: its top face stays where it was and its body reaches below
    the floor, so no hollow is left under its raised end for a bike to drive
    into and wedge upright (where it is never put back by itself). Returns the
    solid's centre and size and the height of its top edge."""
    tilt = math.radians(rotation[0])
    f = forward(rotation[1])
    up = (f[0] * math.sin(tilt), math.cos(tilt), f[2] * math.sin(tilt))  # the top face's normal
    top = [centre[i] + up[i] * size[1] / 2 for i in range(3)]
    highest = top[1] + size[2] / 2 * abs(math.sin(tilt))
    thickness = highest / math.cos(tilt) + 0.2
    solid_centre = tuple(round(top[i] - up[i] * thickness / 2, 3) + 0.0 for i in range(3))  # + 0.0: no -0.0
    return solid_centre, [size[0], round(thickness, 3), size[2]], highest


def block(name, centre_top, heading, length, width, material, thickness=1.0):
    """A flat slab whose top face is at centre_top."""
    size = [width, thickness, length]
    c = (centre_top[0], centre_top[1] - thickness / 2, centre_top[2])
    return obj(name, c, [0, heading, 0], [shape("box", size, material), box_collider(size)])


def hill(name, path, at, up, flat, down, rise, width, material, y):
    """A gentle hump on a straight: slope up, plateau, slope down. Solid down
    into the ground, so a bike cutting in from the side meets a wall of hill
    rather than a hollow to wedge in."""
    x, z, h = path.point_at(at)
    f = forward(h)
    p0 = (x, y, z)
    p1 = (x + f[0] * up, y + rise, z + f[2] * up)
    p2 = (p1[0] + f[0] * flat, y + rise, p1[2] + f[2] * flat)
    mid = ((p1[0] + p2[0]) / 2, y + rise, (p1[2] + p2[2]) / 2)
    solid = rise + 1.0
    return group(name, [
        ramp("Up", p0, h, up, rise, width, material, thickness=solid),
        block("Top", mid, h, flat + 0.4, width, material, thickness=solid),
        ramp("Down", p2, h, down, -rise, width, material, thickness=solid),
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


def pickup_burst(colour):
    """Sparks thrown out all round when the bike takes a pickup."""
    return obj("Burst", (0, 0, 0), None, [{
        "type": "ParticleEmitter", "playOnCreate": False, "looping": False, "emissionRate": 0, "shape": "sphere",
        "shapeRadius": 1.2, "lifetime": [0.4, 0.8], "speed": [4, 9], "size": [0.25, 0.45], "endSize": 0.2,
        "drag": 2, "startColour": list(colour), "endColour": [1, 0.6, 0.1, 0], "maxParticles": 80}])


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


# --- the ground and the world's edge ------------------------------------------

class Ground:
    """The height of a "Terrain" ground, worked out as the game does, so that
    pieces can stand on it. Its object is neither rotated nor scaled."""

    def __init__(self, position, terrain):
        self.origin = position
        self.size = terrain["size"]
        self.cells = terrain.get("cells", 64)
        self.height = terrain.get("height", 6.0)
        self.feature = terrain.get("featureSize", 40.0)
        self.octaves = terrain.get("octaves", 3)
        self.seed = terrain.get("seed", 1)
        self.flat = terrain.get("flatRadius", 0.0)

    @staticmethod
    def _hash(x, z, seed):
        m = 0xFFFFFFFF
        h = ((x & m) * 374761393 + (z & m) * 668265263 + (seed & m) * 2147483647) & m
        h = ((h ^ (h >> 13)) * 1274126177) & m
        h ^= h >> 16
        return (h & 0xFFFFFF) / 0xFFFFFF

    def _noise(self, x, z, seed):
        ix, iz = math.floor(x), math.floor(z)
        tx, tz = x - ix, z - iz
        tx, tz = tx * tx * (3 - 2 * tx), tz * tz * (3 - 2 * tz)
        a, b = self._hash(ix, iz, seed), self._hash(ix + 1, iz, seed)
        c, d = self._hash(ix, iz + 1, seed), self._hash(ix + 1, iz + 1, seed)
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz

    def local_height(self, x, z):
        scale = 1.0 / max(self.feature, 0.01)
        total, amplitude, frequency, value = 0.0, 1.0, scale, 0.0
        for i in range(min(max(self.octaves, 1), 8)):
            value += amplitude * self._noise(x * frequency, z * frequency, self.seed + i * 101)
            total += amplitude
            amplitude *= 0.5
            frequency *= 2.0
        h = (value / total - 0.5) * 2.0 * self.height
        if self.flat > 0:
            t = min(max((math.hypot(x, z) - self.flat) / self.flat, 0.0), 1.0)
            h *= t * t * (3 - 2 * t)
        return h

    def extent(self):
        """(x0, z0, x1, z1): the ground's square in the world."""
        hx, hz = self.size[0] / 2, self.size[1] / 2
        return (self.origin[0] - hx, self.origin[2] - hz, self.origin[0] + hx, self.origin[2] + hz)

    def span(self, x0, z0, x1, z1):
        """(lowest, highest) world height of the ground over a rectangle. The
        drawn and solid ground is flat between grid points, so its grid points
        under the rectangle bound it."""
        ex0, ez0, ex1, ez1 = self.extent()
        cx, cz = self.size[0] / self.cells, self.size[1] / self.cells
        i0 = max(0, math.floor((x0 - ex0) / cx))
        i1 = min(self.cells, math.ceil((x1 - ex0) / cx))
        j0 = max(0, math.floor((z0 - ez0) / cz))
        j1 = min(self.cells, math.ceil((z1 - ez0) / cz))
        heights = [self.local_height(ex0 + i * cx - self.origin[0], ez0 + j * cz - self.origin[2])
                   for i in range(i0, i1 + 1) for j in range(j0, j1 + 1)]
        return (self.origin[1] + min(heights), self.origin[1] + max(heights))


def rock_rim(name, ground, rnd, rocks, spacing=20.0):
    """A ring of tall rock slabs standing on the ground's edge: the world ends
    there, and nothing the bike can do takes it over. Each slab is solid as
    drawn; behind them an undrawn wall, far higher than any jump, stands on the
    edge itself in case a bike ever gets above a slab (at full throttle it
    climbs a rock face). An undrawn floor below the lowest ground closes the
    box: a bike driven hard into a hillside can pass through the ground, and
    must not fall for ever then."""
    x0, z0, x1, z1 = ground.extent()
    # The ground never dips more than its height below its object.
    floor = ground.origin[1] - ground.height - 1.0
    low = floor - 5.0
    high = ground.origin[1] + ground.height + 70
    backing = 6.0
    size = [x1 - x0 + 2 * backing, 20.0, z1 - z0 + 2 * backing]
    children = [obj("Underside", ((x0 + x1) / 2, floor - size[1] / 2, (z0 + z1) / 2), None, [box_collider(size)])]
    # Each side: its outer line from one corner to the other, and the way in.
    sides = [("North", (x0, z1), (x1, z1), (0, -1)), ("South", (x1, z0), (x0, z0), (0, 1)),
             ("East", (x1, z1), (x1, z0), (-1, 0)), ("West", (x0, z0), (x0, z1), (1, 0))]
    for side, a, b, inward in sides:
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        along_dir = ((b[0] - a[0]) / length, (b[1] - a[1]) / length)
        heading = math.degrees(math.atan2(along_dir[0], along_dir[1]))
        # The undrawn wall, running past both corners so the ring is closed.
        mid = ((a[0] + b[0]) / 2 - inward[0] * backing / 2, (a[1] + b[1]) / 2 - inward[1] * backing / 2)
        size = [backing, high - low, length + 2 * backing]
        children.append(obj(f"{side}Backing", (mid[0], (low + high) / 2, mid[1]), [0, heading, 0],
                            [box_collider(size)]))
        count = int(round(length / spacing))
        for k in range(count):
            s = (k + 0.5) * length / count + rnd.uniform(-2.5, 2.5)
            depth = rnd.uniform(9.0, 13.0)
            slab = length / count * rnd.uniform(1.3, 1.5)
            # Stands a little out over the edge, so the ground's rim is hidden.
            inset = depth / 2 - 2.0
            cx = a[0] + along_dir[0] * s + inward[0] * inset
            cz = a[1] + along_dir[1] * s + inward[1] * inset
            # The ground under the slab, and the ground just inside it that a bike could ride up.
            reach = max(slab, depth) / 2 + 2.0
            bottom, _ = ground.span(cx - reach, cz - reach, cx + reach, cz + reach)
            near = [cx + inward[0] * 25, cz + inward[1] * 25]
            _, top = ground.span(min(cx, near[0]) - reach, min(cz, near[1]) - reach,
                                 max(cx, near[0]) + reach, max(cz, near[1]) + reach)
            bottom -= 4.0
            top += rnd.uniform(13.0, 22.0)
            size = [depth, top - bottom, slab]
            tilt = [rnd.uniform(-4, 4), heading + rnd.uniform(-7, 7), rnd.uniform(-3, 3)]
            material = rocks[rnd.randrange(len(rocks))]
            # A jagged cap on every other slab breaks up the skyline.
            peak = rnd.uniform(5, 11)
            crag = obj("Crag", (rnd.uniform(-1, 1), size[1] / 2, rnd.uniform(-slab / 5, slab / 5)),
                       [0, rnd.randint(0, 71), 0],
                       [shape("cone", [depth * 0.9, peak, depth * 0.9], material, segments=5,
                              centre=r3([0, peak / 2 - 1, 0]))])
            children.append(obj(f"{side}{k}", (cx, (bottom + top) / 2, cz), tilt,
                                [shape("box", size, material), box_collider(size)],
                                [crag] if k % 2 == 0 else None))
    return group(name, children)
