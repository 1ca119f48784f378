#!/usr/bin/env python3
"""Builds the game's low-poly models as glTF 2.0 binaries (.glb) under content/Models.

Each model is put together from a few solids (boxes, prisms, cylinders, cones, faceted balls),
flat-shaded, with one colour per face carried as COLOR_0. A colour's alpha marks whether the
game's own colour for that part tints the face (255: a shirt, a wall, a blanket) or leaves it as
drawn (0: skin, trim, wood), so one model serves every look of a place or character.

A model replaces a built-in shape on a template's part (see apply_models.py), so it is drawn in
that shape's own space: a box from -0.5 to 0.5 on each axis, a cylinder or capsule 2 high (y from
-1 to 1) and 1 across, a ball 1 across. The part's scale then fits it to the place, as it did the
shape. The game's world is left-handed (x right, y up, z forward, away from the camera); glTF is
right-handed, so x is mirrored on writing (and the triangles turned) and mirrored back on loading.

Deterministic: the same script writes the same bytes. Standard library only.

    tools/art/make_models.py [content-folder]
"""
import json
import math
import os
import struct
import sys

# ---------------------------------------------------------------------------------------------
# Colours: (r, g, b) in 0..1, and whether the part's colour tints them.


def rgb(hex_colour, tinted=False):
    return (int(hex_colour[1:3], 16) / 255, int(hex_colour[3:5], 16) / 255, int(hex_colour[5:7], 16) / 255,
            1.0 if tinted else 0.0)


TINT = (1.0, 1.0, 1.0, 1.0)  # the part's own colour as it is


def tint(k):
    """The part's colour, lighter or darker."""
    return (k, k, k, 1.0)


# ---------------------------------------------------------------------------------------------
# Solids, as lists of faces: (list of corner points, colour). Faces are convex polygons; their
# winding is fixed on output so that they face away from the solid's centre.


class Mesh:
    def __init__(self):
        self.faces = []  # (points, colour, centre) with centre the inside point of the solid

    def add(self, faces, centre):
        for pts, col in faces:
            self.faces.append((pts, col, centre))
        return self

    def extend(self, other, move=(0, 0, 0)):
        for pts, col, c in other.faces:
            self.faces.append(([add(p, move) for p in pts], col, add(c, move)))
        return self


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def rot_y(p, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (c * p[0] + s * p[2], p[1], -s * p[0] + c * p[2])


def rot_x(p, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (p[0], c * p[1] - s * p[2], s * p[1] + c * p[2])


def rot_z(p, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (c * p[0] - s * p[1], s * p[0] + c * p[1], p[2])


def box(m, centre, size, col, sides=None, turn_y=0.0):
    """A box; sides may give other colours per side: dict of 'top', 'bottom', 'front' (+z)..."""
    cx, cy, cz = centre
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    sides = sides or {}

    def P(x, y, z):
        return add(rot_y((x, y, z), turn_y), centre) if turn_y else (cx + x, cy + y, cz + z)

    faces = [
        ([P(-hx, hy, -hz), P(hx, hy, -hz), P(hx, hy, hz), P(-hx, hy, hz)], sides.get("top", col)),
        ([P(-hx, -hy, -hz), P(-hx, -hy, hz), P(hx, -hy, hz), P(hx, -hy, -hz)], sides.get("bottom", col)),
        ([P(-hx, -hy, hz), P(-hx, hy, hz), P(hx, hy, hz), P(hx, -hy, hz)], sides.get("front", col)),
        ([P(-hx, -hy, -hz), P(hx, -hy, -hz), P(hx, hy, -hz), P(-hx, hy, -hz)], sides.get("back", col)),
        ([P(hx, -hy, -hz), P(hx, -hy, hz), P(hx, hy, hz), P(hx, hy, -hz)], sides.get("right", col)),
        ([P(-hx, -hy, -hz), P(-hx, hy, -hz), P(-hx, hy, hz), P(-hx, -hy, hz)], sides.get("left", col)),
    ]
    return m.add(faces, centre)


def frustum(m, centre, r_bottom, r_top, height, col, n=8, cap_top=None, cap_bottom=None, turn=0.0, axis="y"):
    """A cylinder (or cone, or tapered prism) of n sides standing on axis through centre."""
    pts_b, pts_t = [], []
    for i in range(n):
        a = math.radians(turn + 360.0 * i / n)
        pts_b.append((r_bottom * math.cos(a), -height / 2, r_bottom * math.sin(a)))
        pts_t.append((r_top * math.cos(a), height / 2, r_top * math.sin(a)))

    def place(p):
        if axis == "x":
            p = rot_z(p, -90)
        elif axis == "z":
            p = rot_x(p, 90)
        return add(p, centre)

    faces = []
    for i in range(n):
        j = (i + 1) % n
        quad = [pts_b[i], pts_b[j], pts_t[j], pts_t[i]]
        if r_top <= 1e-6:
            quad = [pts_b[i], pts_b[j], pts_t[i]]
        faces.append(([place(p) for p in quad], col))
    if r_top > 1e-6:
        faces.append(([place(p) for p in pts_t], cap_top or col))
    if r_bottom > 1e-6:
        faces.append(([place(p) for p in reversed(pts_b)], cap_bottom or col))
    return m.add(faces, centre)


def ball(m, centre, radius, col, rings=4, segments=8, squash=(1.0, 1.0, 1.0), cols=None):
    """A faceted ball; squash scales it per axis; cols(i_ring, point) may colour bands."""
    cx, cy, cz = centre
    sx, sy, sz = squash

    def P(ring, seg):
        th = math.pi * ring / rings
        ph = 2 * math.pi * seg / segments + (math.pi / segments if ring % 2 else 0)
        return (cx + radius * sx * math.sin(th) * math.cos(ph), cy + radius * sy * math.cos(th),
                cz + radius * sz * math.sin(th) * math.sin(ph))

    faces = []
    for r in range(rings):
        for s in range(segments):
            a, b = P(r, s), P(r, s + 1)
            c, d = P(r + 1, s + 1), P(r + 1, s)
            mid = add(add(a, b), add(c, d))
            colour = cols(r, sub((mid[0] / 4, mid[1] / 4, mid[2] / 4), centre)) if cols else col
            if r == 0:
                faces.append(([a, c, d], colour))
            elif r == rings - 1:
                faces.append(([a, b, d], colour))
            else:
                faces.append(([a, b, d], colour))
                faces.append(([b, c, d], colour))
    return m.add(faces, centre)


def prism_roof(m, centre, size, col, gable_col, overhang=0.0):
    """A gable roof: ridge along x, slopes to the front and back, gable ends left and right."""
    cx, cy, cz = centre
    hx, hy, hz = size[0] / 2 + overhang, size[1] / 2, size[2] / 2 + overhang
    y0, y1 = cy - hy, cy + hy
    fl, fr = (cx - hx, y0, cz + hz), (cx + hx, y0, cz + hz)
    bl, br = (cx - hx, y0, cz - hz), (cx + hx, y0, cz - hz)
    rl, rr = (cx - hx, y1, cz), (cx + hx, y1, cz)
    faces = [([fl, fr, rr, rl], col), ([bl, rl, rr, br], col), ([fl, rl, bl], gable_col), ([fr, br, rr], gable_col),
             ([fl, bl, br, fr], gable_col)]
    return m.add(faces, (cx, y0 + hy * 0.3, cz))


# ---------------------------------------------------------------------------------------------
# The models.

SKIN = rgb("#f2c9a0")
HAIR = rgb("#4a3226")
DARK = rgb("#2b2326")
WHITE = rgb("#f7f3ea")
TROUSERS = rgb("#3d4a66")
SHOE = rgb("#2f2a2a")
WOOD = rgb("#a8794e")
WOOD_DARK = rgb("#7a5232")
STONE = rgb("#8d8f96")
GLASS = rgb("#a9d8ee")
METAL = rgb("#c2c6cc")


def character_body():
    """In a capsule's space (y -1..1, 1 across): legs, hips, a tapered shirt, collar and belt."""
    m = Mesh()
    for x in (-0.17, 0.17):
        box(m, (x, -0.58, 0.0), (0.26, 0.72, 0.3), TROUSERS)
        box(m, (x, -0.95, 0.05), (0.28, 0.1, 0.42), SHOE)
    box(m, (0, -0.18, 0), (0.66, 0.16, 0.46), TROUSERS)
    frustum(m, (0, 0.33, 0), 0.36, 0.46, 0.86, TINT, n=8, turn=22.5, cap_top=tint(0.9))
    frustum(m, (0, -0.08, 0), 0.37, 0.37, 0.08, rgb("#5a3e2b"), n=8, turn=22.5)
    frustum(m, (0, 0.8, 0), 0.2, 0.16, 0.1, WHITE, n=8, turn=22.5)
    # buttons on the front
    for y in (0.2, 0.45):
        box(m, (0, y, 0.415), (0.06, 0.06, 0.04), WHITE)
    return m


def character_head():
    """In a ball's space (1 across): the face tinted by the part's skin colour, hair, eyes, cheeks."""
    m = Mesh()

    def band(ring, p):
        # Hair over the top and the back; the face shows to the front (+z).
        if ring == 0 or (ring == 1 and p[2] < 0.12) or (ring == 2 and p[2] < -0.12):
            return HAIR
        return TINT

    ball(m, (0, 0, 0), 0.5, TINT, rings=5, segments=10, cols=band)
    for x in (-0.16, 0.16):
        box(m, (x, 0.04, 0.45), (0.09, 0.13, 0.06), DARK)
        box(m, (x * 1.45, -0.12, 0.4), (0.1, 0.06, 0.04), rgb("#f29b8f"))
    box(m, (0, -0.2, 0.45), (0.16, 0.04, 0.04), rgb("#b5584f"))
    return m


def character_arm():
    """In a box's space, hanging from the top: the sleeve tinted, a hand below it."""
    m = Mesh()
    box(m, (0, 0.14, 0), (1.0, 0.72, 1.0), TINT, sides={"top": tint(0.85)})
    box(m, (0, -0.36, 0), (0.9, 0.28, 0.95), SKIN)
    return m


def walls():
    """In a box's space: walls tinted, a plinth, corner posts and the eaves' trim."""
    m = Mesh()
    box(m, (0, 0, 0), (0.96, 1.0, 0.96), TINT)
    box(m, (0, -0.46, 0), (1.0, 0.08, 1.0), STONE)
    box(m, (0, 0.47, 0), (1.0, 0.06, 1.0), WHITE)
    for x in (-0.49, 0.49):
        for z in (-0.49, 0.49):
            box(m, (x, 0, z), (0.06, 1.0, 0.06), WOOD_DARK)
    return m


def roof():
    """In a box's space: a gable roof tinted, over a thin eave board."""
    m = Mesh()
    box(m, (0, -0.42, 0), (1.0, 0.16, 1.0), rgb("#efe6d4"))
    prism_roof(m, (0, 0.08, 0), (1.0, 0.84, 1.0), TINT, tint(0.8))
    box(m, (0, 0.5, 0), (1.02, 0.06, 0.06), tint(0.6))
    return m


def opening():
    """In a box's space (the front is -z): a door or a window, one model for both: a white frame,
    the leaf or the glass tinted, two inset panels (a door's, a window's panes) and a sill."""
    m = Mesh()
    box(m, (0, 0, 0), (1.0, 1.0, 1.0), WHITE)
    box(m, (0, 0.01, -0.01), (0.84, 0.9, 1.02), TINT)
    for y in (0.23, -0.2):
        box(m, (0, y, -0.015), (0.64, 0.34, 1.04), tint(0.82))
    box(m, (0, -0.47, -0.03), (1.06, 0.06, 1.06), WHITE)
    return m


def bed():
    """In a box's space (the bed's length along z): frame, mattress, blanket tinted, headboard."""
    m = Mesh()
    box(m, (0, -0.3, 0), (1.0, 0.4, 1.0), WOOD)
    for x in (-0.45, 0.45):
        for z in (-0.46, 0.46):
            box(m, (x, -0.42, z), (0.1, 0.16, 0.08), WOOD_DARK)
    box(m, (0, 0.02, 0.02), (0.94, 0.3, 0.94), WHITE)
    box(m, (0, 0.24, -0.14), (0.98, 0.16, 0.72), TINT, sides={"top": tint(1.0), "front": tint(0.85)})
    box(m, (0, 0.3, 0.49), (1.0, 0.9, 0.06), WOOD_DARK)
    return m


def tub():
    """In a cylinder's space: a round wooden tub with hoops, the water tinted."""
    m = Mesh()
    frustum(m, (0, -0.05, 0), 0.44, 0.5, 1.9, WOOD, n=12, cap_top=WOOD)
    for y in (-0.6, 0.45):
        frustum(m, (0, y, 0), 0.47 + y * 0.03, 0.48 + y * 0.03, 0.14, rgb("#5d5f66"), n=12)
    frustum(m, (0, 0.92, 0), 0.44, 0.44, 0.08, TINT, n=12)
    return m


def plant():
    """In a capsule's space: a pot and a faceted bush tinted."""
    m = Mesh()
    frustum(m, (0, -0.7, 0), 0.3, 0.38, 0.6, rgb("#c0673f"), n=8)
    ball(m, (0, 0.25, 0), 0.5, TINT, rings=4, segments=7, squash=(1.0, 1.5, 1.0))
    ball(m, (0.2, 0.65, 0.1), 0.28, tint(1.15), rings=3, segments=6)
    return m


def bench():
    """In a box's space: a slatted wooden bench with a back rest."""
    m = Mesh()
    for i in range(4):
        box(m, (0, -0.02, -0.36 + i * 0.24), (1.0, 0.12, 0.2), TINT)
    for x in (-0.42, 0.42):
        box(m, (x, -0.3, 0), (0.1, 0.45, 0.9), tint(0.7))
    box(m, (0, 0.3, 0.45), (1.0, 0.5, 0.1), tint(0.9))
    return m


def stove():
    """In a box's space: a stone sauna stove with a glowing grate and a chimney."""
    m = Mesh()
    box(m, (0, -0.1, 0), (1.0, 0.8, 1.0), rgb("#4b4d55"))
    box(m, (0, -0.15, -0.52), (0.5, 0.3, 0.06), rgb("#f08a3d"))
    for x, z in ((-0.25, -0.2), (0.2, 0.15), (0.0, -0.05), (0.3, -0.25), (-0.2, 0.25)):
        ball(m, (x, 0.38, z), 0.16, STONE, rings=3, segments=5)
    box(m, (0.3, 0.45, 0.3), (0.16, 0.3, 0.16), rgb("#3a3b40"))
    return m


def crown():
    """In a ball's space: a tree's crown of a few faceted clumps, tinted."""
    m = Mesh()
    ball(m, (0, -0.05, 0), 0.42, TINT, rings=4, segments=7)
    ball(m, (0.18, 0.18, 0.1), 0.3, tint(1.12), rings=3, segments=6)
    ball(m, (-0.2, 0.12, -0.12), 0.28, tint(0.9), rings=3, segments=6)
    return m


def snowy_crown():
    """In a ball's space: the crown with snow lying on each clump's top (the snow is not tinted)."""
    m = crown()
    snow = rgb("#f4f8fc")
    ball(m, (0, 0.2, 0), 0.36, snow, rings=3, segments=7, squash=(1.0, 0.42, 1.0))
    ball(m, (0.18, 0.38, 0.1), 0.22, snow, rings=3, segments=6, squash=(1.0, 0.45, 1.0))
    ball(m, (-0.2, 0.32, -0.12), 0.2, snow, rings=3, segments=6, squash=(1.0, 0.45, 1.0))
    return m


def xmas_tree():
    """In a cylinder's space (2 high, 1 across): a fir of three tinted tiers on a trunk, with
    baubles and a gold star on top."""
    m = Mesh()
    frustum(m, (0, -0.88, 0), 0.09, 0.09, 0.24, rgb("#6b4426"), n=6)
    for i, (y, r) in enumerate(((-0.5, 0.5), (-0.02, 0.4), (0.42, 0.3))):
        frustum(m, (0, y, 0), r, 0.0, 0.62, tint(1.0 + 0.08 * i), n=9, turn=20 * i)
    colours = [rgb("#d8342c"), rgb("#f2c230"), rgb("#3a7bd8"), rgb("#f4f4f4")]
    k = 0
    for y, r, n in ((-0.66, 0.4, 7), (-0.2, 0.31, 6), (0.22, 0.22, 5)):
        for i in range(n):
            a = math.radians(360.0 * i / n + 25 * k)
            ball(m, (r * math.cos(a), y, r * math.sin(a)), 0.055, colours[(i + k) % len(colours)], rings=3,
                 segments=5)
        k += 1
    star = rgb("#ffd84a")
    ball(m, (0, 0.8, 0), 0.1, star, rings=2, segments=5, squash=(1.0, 1.3, 0.45))
    return m


def present():
    """In a box's space: a tinted parcel tied with a gold ribbon and a bow."""
    m = Mesh()
    ribbon = rgb("#f2c230")
    box(m, (0, -0.05, 0), (1.0, 0.9, 1.0), TINT)
    box(m, (0, -0.05, 0), (0.16, 0.92, 1.02), ribbon)
    box(m, (0, -0.05, 0), (1.02, 0.92, 0.16), ribbon)
    ball(m, (0.12, 0.46, 0), 0.1, ribbon, rings=2, segments=5, squash=(1.4, 0.6, 0.8))
    ball(m, (-0.12, 0.46, 0), 0.1, ribbon, rings=2, segments=5, squash=(1.4, 0.6, 0.8))
    return m


def jitter(i, j, seed):
    """A stable pseudo-random number in 0..1 for a tile."""
    h = (i * 73856093) ^ (j * 19349663) ^ (seed * 83492791)
    h = (h ^ (h >> 13)) * 1274126177 & 0xffffffff
    return (h & 0xffff) / 65535.0


def ground():
    """In a plane's space (10 x 10, facing up): a lawn of tiles in slightly different greens, and
    the paved drive that runs from its near edge up to the resort (once a part of its own)."""
    m = Mesh()
    n, size = 20, 10.0
    step = size / n
    for i in range(n):
        for j in range(n):
            x0, z0 = -size / 2 + i * step, -size / 2 + j * step
            k = 0.86 + 0.14 * jitter(i, j, 1)
            m.add([([(x0, 0, z0), (x0, 0, z0 + step), (x0 + step, 0, z0 + step), (x0 + step, 0, z0)],
                    (k, k * (0.97 + 0.03 * jitter(i, j, 2)), k, 1.0))], (x0 + step / 2, -1, z0 + step / 2))
    # The drive: in the scenes the lawn is 30 x 40 with its middle 4 forward of the world's, the
    # drive 2.2 wide from the lawn's near edge 16 forward; here in the plane's own units.
    x0, x1, z0, z1 = -1.1 / 3, 1.1 / 3, -5.0, -1.0
    bed = rgb("#a59d8c")
    m.add([([(x0, 0.008, z0), (x0, 0.008, z1), (x1, 0.008, z1), (x1, 0.008, z0)], bed)], (0, -1, (z0 + z1) / 2))
    cols, rows = 4, 24
    w, d = (x1 - x0) / cols, (z1 - z0) / rows
    for i in range(cols):
        for j in range(rows):
            k = 0.88 + 0.12 * jitter(i, j, 3)
            cx, cz = x0 + (i + 0.5) * w, z0 + (j + 0.5) * d
            hw, hd = w * 0.45, d * 0.43
            c = (0.78 * k, 0.74 * k, 0.66 * k, 0.0)
            m.add([([(cx - hw, 0.012, cz - hd), (cx - hw, 0.012, cz + hd), (cx + hw, 0.012, cz + hd),
                     (cx + hw, 0.012, cz - hd)], c)], (cx, -1, cz))
    return m


def fit(m, pos, scale):
    """Moves a mesh laid out in template units into the shape space of a part at pos, scaled."""
    def f(p):
        return ((p[0] - pos[0]) / scale[0], (p[1] - pos[1]) / scale[1], (p[2] - pos[2]) / scale[2])

    out = Mesh()
    for pts, col, c in m.faces:
        out.faces.append(([f(q) for q in pts], col, f(c)))
    return out


CHROME = rgb("#d9dde2")
RUBBER = rgb("#26272b")
HEADLIGHT = rgb("#fff3b0")
TAILLIGHT = rgb("#d3262b")
GOLD = rgb("#f2c230")
NOTE = rgb("#5fae5a")
NOTE_DARK = rgb("#3f8a41")


def car():
    """A little hatchback's body, tinted, with sills, wheel arches, lights, bumpers and a grille.
    Carried by the chassis part; the cabin is a part of its own above it, the wheels turn."""
    m = Mesh()
    box(m, (0, 0.5, 0), (1.1, 0.38, 2.1), TINT, sides={"top": tint(1.05)})
    box(m, (0, 0.33, 0), (1.06, 0.1, 1.98), tint(0.55))  # sills
    for x in (-0.52, 0.52):
        for z in (-0.68, 0.68):
            box(m, (x, 0.5, z), (0.1, 0.3, 0.62), tint(0.7))  # the arches over the wheels
    for z, col in ((1.06, HEADLIGHT), (-1.06, TAILLIGHT)):
        for x in (-0.38, 0.38):
            box(m, (x, 0.55, z), (0.22, 0.12, 0.04), col)
        box(m, (0, 0.34, z * 1.01), (1.12, 0.12, 0.06), CHROME)  # bumper
    box(m, (0, 0.5, 1.065), (0.36, 0.1, 0.03), RUBBER)  # grille
    box(m, (0, 0.45, -1.07), (0.3, 0.08, 0.02), WHITE)  # number plate
    return fit(m, (0, 0.48, 0), (1.1, 0.45, 2.1))


def cabin():
    """The car's cabin: a tapered glass house, the roof and pillars tinted, carrying the
    windscreen and the rear window (once parts of their own)."""
    m = Mesh()
    frustum(m, (0, 0.88, -0.15), 0.66, 0.5, 0.36, GLASS, n=4, turn=45, cap_top=TINT)
    box(m, (0, 1.08, -0.15), (0.8, 0.05, 0.96), TINT)
    for z in (-0.62, 0.32):
        box(m, (0, 0.88, z), (0.9, 0.34, 0.05), TINT)
    box(m, (0, 0.92, 0.44), (0.84, 0.3, 0.03), GLASS)
    box(m, (0, 0.92, -0.74), (0.84, 0.26, 0.03), GLASS)
    box(m, (0, 0.88, -0.15), (0.9, 0.36, 0.06), TINT)  # the middle pillars
    return fit(m, (0, 0.9, -0.15), (0.96, 0.42, 1.15))


def cash():
    """A bundle of notes: the stack's edges, the top note with its printed oval, a paper band."""
    m = Mesh()
    for i in range(3):
        box(m, (0, -0.05 + i * 0.05, 0), (0.5 - 0.01 * (i % 2), 0.045, 0.26), NOTE if i % 2 else NOTE_DARK)
    box(m, (0, 0.073, 0), (0.4, 0.002, 0.18), rgb("#7cc877"))
    ball(m, (0, 0.075, 0), 0.07, rgb("#3f8a41"), rings=2, segments=8, squash=(1.0, 0.05, 0.8))
    box(m, (0, 0, 0), (0.12, 0.15, 0.27), rgb("#f2d98a"))
    return fit(m, (0, 0, 0), (0.5, 0.14, 0.26))


def pet_body():
    """In a ball's space: a four-legged pet's body, tinted, on stubby legs with pale paws."""
    m = Mesh()
    ball(m, (0, 0.08, 0), 0.42, TINT, rings=4, segments=8, squash=(1.0, 0.95, 1.15))
    for x in (-0.24, 0.24):
        for z in (-0.3, 0.3):
            frustum(m, (x, -0.3, z), 0.1, 0.12, 0.36, tint(0.9), n=6)
            box(m, (x, -0.47, z + 0.03), (0.2, 0.07, 0.24), WHITE)
    ball(m, (0, 0.02, 0.28), 0.22, WHITE, rings=3, segments=6, squash=(1.2, 1.0, 0.6))  # chest
    return m


def pet_body_tall():
    """The same pet for a capsule's space (2 high): the body higher up, the legs longer."""
    m = Mesh()
    ball(m, (0, 0.25, 0), 0.46, TINT, rings=4, segments=8, squash=(1.0, 1.1, 1.05))
    for x in (-0.24, 0.24):
        for z in (-0.28, 0.28):
            frustum(m, (x, -0.5, z), 0.1, 0.13, 0.9, tint(0.9), n=6)
            box(m, (x, -0.95, z + 0.03), (0.2, 0.1, 0.24), WHITE)
    ball(m, (0, 0.15, 0.3), 0.24, WHITE, rings=3, segments=6, squash=(1.2, 1.2, 0.6))
    return m


def skateboard():
    """A deck with kicked-up ends and grip tape, on two trucks (the wheels stay parts)."""
    m = Mesh()
    box(m, (0, 0.12, 0), (0.55, 0.05, 0.95), TINT, sides={"top": rgb("#2d2d30")})
    for z in (-1, 1):
        box(m, (0, 0.14, z * 0.56), (0.5, 0.05, 0.24), TINT, sides={"top": rgb("#2d2d30")})
        box(m, (0, 0.077, z * 0.42), (0.4, 0.03, 0.08), CHROME)
    return fit(m, (0, 0.12, 0), (0.55, 0.06, 1.3))


def sleigh():
    """A sleigh's seat, tinted, with a white cushion, a white trim along its front (once a part
    of its own) and gold lines down the sides (the back and the runners stay parts)."""
    m = Mesh()
    box(m, (0, 0.45, -0.1), (1.1, 0.5, 1.5), TINT)
    box(m, (0, 0.72, -0.15), (0.9, 0.06, 1.2), rgb("#f4f0e6"))
    box(m, (0, 0.72, 0.66), (1.12, 0.1, 0.1), rgb("#f4f4f4"))
    for x in (-0.56, 0.56):
        box(m, (x, 0.5, -0.1), (0.02, 0.06, 1.4), GOLD)
        box(m, (x, 0.3, -0.1), (0.02, 0.04, 1.4), GOLD)
    return fit(m, (0, 0.45, -0.1), (1.1, 0.5, 1.5))


def desk():
    """In a box's space (the guest's side is -z): a wooden counter tinted, a pale top, a front
    panel, a register book and the brass bell that guests ring."""
    m = Mesh()
    box(m, (0, -0.06, 0), (1.0, 0.88, 1.0), TINT)
    box(m, (0, 0.42, -0.01), (1.04, 0.08, 1.08), rgb("#efe3c8"))
    box(m, (0, -0.05, -0.51), (0.86, 0.62, 0.02), tint(0.8))
    box(m, (0, -0.47, -0.52), (1.0, 0.06, 0.04), tint(0.6))
    box(m, (-0.25, 0.48, 0.05), (0.16, 0.03, 0.3), rgb("#8a3b32"))
    box(m, (-0.25, 0.5, 0.05), (0.15, 0.01, 0.28), WHITE)
    frustum(m, (0.22, 0.475, -0.1), 0.05, 0.05, 0.03, rgb("#6b4a25"), n=10)
    ball(m, (0.22, 0.52, -0.1), 0.05, GOLD, rings=3, segments=10, squash=(1.0, 2.6, 2.3))
    box(m, (0.22, 0.59, -0.1), (0.012, 0.03, 0.02), GOLD)
    return m


def roller_door():
    """In a box's space (the front is -z): a ribbed roller door, tinted, with a handle; the ribs
    were parts of their own."""
    m = Mesh()
    box(m, (0, 0, 0), (1.0, 1.0, 1.0), TINT)
    for i in range(7):
        y = -0.43 + i * 0.143
        box(m, (0, y, -0.52), (1.0, 0.035, 0.06), tint(0.75))
    box(m, (0, -0.4, -0.54), (0.12, 0.04, 0.04), CHROME)
    return m


def bonus_token():
    """A floating token for a bonus: a tinted coin-like disc with a gold rim and a white star,
    standing up to face the camera."""
    m = Mesh()
    frustum(m, (0, 0, 0), 0.5, 0.5, 0.16, GOLD, n=14, axis="z")
    frustum(m, (0, 0, 0), 0.42, 0.42, 0.2, TINT, n=14, axis="z")
    star = []
    for i in range(10):
        r = 0.3 if i % 2 == 0 else 0.13
        a = math.radians(90 + 36 * i)
        star.append((r * math.cos(a), r * math.sin(a)))
    for z, sign in ((-0.105, -1), (0.105, 1)):
        for i in range(10):
            j = (i + 1) % 10
            m.add([([(0, 0, z), (star[i][0], star[i][1], z), (star[j][0], star[j][1], z)], WHITE)],
                  (0, 0, z - sign * 0.1))
    return m


def bug():
    """A festive beetle's body, the shell tinted, with a parting, dark spots and six legs (the
    head and the wings stay parts of their own: the wings beat)."""
    m = Mesh()
    ball(m, (0, 0.9, 0), 0.5, TINT, rings=4, segments=10, squash=(0.55, 0.4, 0.75))
    box(m, (0, 1.09, -0.02), (0.02, 0.03, 0.55), DARK)
    for x, z in ((-0.13, 0.1), (0.13, 0.1), (-0.15, -0.14), (0.15, -0.14), (0, -0.27)):
        ball(m, (x, 1.06, z), 0.06, DARK, rings=2, segments=6, squash=(1.0, 0.5, 1.0))
    for x in (-0.24, 0.24):
        for z in (-0.2, 0.05, 0.26):
            box(m, (x, 0.76, z), (0.1, 0.03, 0.03), DARK)
    return fit(m, (0, 0.9, 0), (0.55, 0.4, 0.75))


def tiled_roof():
    """In a box's space: a hipped roof of tinted tiles, ridge caps and turned-up corners."""
    m = Mesh()
    box(m, (0, -0.44, 0), (1.04, 0.12, 1.04), WOOD_DARK)
    y0, y1 = -0.38, 0.42
    h = 0.5
    fl, fr, br, bl = (-h, y0, h), (h, y0, h), (h, y0, -h), (-h, y0, -h)
    rl, rr = (-0.22, y1, 0), (0.22, y1, 0)
    m.add([([fl, fr, rr, rl], TINT), ([br, bl, rl, rr], tint(0.92)), ([fl, rl, bl], tint(0.82)),
           ([fr, br, rr], tint(0.82)), ([fl, bl, br, fr], tint(0.6))], (0, -0.2, 0))
    # rows of curved tiles: ribs running down the long slopes from the ridge to the eaves
    for side in (-1, 1):
        for i in range(9):
            x = -h + (i + 0.5) * (2 * h / 9)
            top = min(1.0, (h - abs(x)) / (h - 0.22))  # how far up the hip lets the rib run
            w = 0.022
            lo_pt = (x, y0 + 0.012, side * h)
            hi_pt = (x, y0 + (y1 - y0) * top + 0.012, side * h * (1 - top))
            m.add([([(lo_pt[0] - w, lo_pt[1], lo_pt[2]), (lo_pt[0] + w, lo_pt[1], lo_pt[2]),
                     (hi_pt[0] + w, hi_pt[1], hi_pt[2]), (hi_pt[0] - w, hi_pt[1], hi_pt[2])], tint(0.72))],
                  (x, -0.5, 0))
    box(m, (0, y1 + 0.03, 0), (0.5, 0.08, 0.08), rgb("#5a4a3c"))
    for x in (-1, 1):
        for z in (-1, 1):
            box(m, (x * 0.5, y0 + 0.07, z * 0.5), (0.1, 0.1, 0.1), rgb("#5a4a3c"))
        ball(m, (x * 0.26, y1 + 0.08, 0), 0.06, rgb("#5a4a3c"), rings=2, segments=6)
    return m


def timber_walls():
    """In a box's space: walls tinted, framed in dark timber: sill, posts, a belt beam and braces."""
    m = Mesh()
    box(m, (0, 0, 0), (0.96, 1.0, 0.96), TINT)
    box(m, (0, -0.45, 0), (1.0, 0.1, 1.0), STONE)
    box(m, (0, 0.46, 0), (1.0, 0.08, 1.0), WOOD_DARK)
    box(m, (0, 0.02, 0), (0.985, 0.06, 0.985), WOOD_DARK)
    for x in (-0.49, 0.49):
        for z in (-0.49, 0.49):
            box(m, (x, 0, z), (0.07, 1.0, 0.07), WOOD_DARK)
    for x in (-0.25, 0.25):
        box(m, (x, -0.2, 0), (0.05, 0.4, 0.985), WOOD_DARK)
        box(m, (0, -0.2, x), (0.985, 0.4, 0.05), WOOD_DARK)
    return m


def snowy_roof():
    """In a box's space: a steep gable roof tinted, snow lying thick along both slopes."""
    m = Mesh()
    box(m, (0, -0.44, 0), (1.02, 0.12, 1.02), rgb("#5b4634"))
    prism_roof(m, (0, 0.06, 0), (1.0, 0.88, 1.0), TINT, tint(0.75))
    snow = rgb("#f4f8fc")
    # each slope: a snow sheet lying on its upper part, the tinted tiles showing at the eaves
    for side in (-1, 1):
        t = 0.45  # how far down the slope from the ridge the snow reaches
        a, b = (-0.53, 0.5 - 0.86 * t, side * 0.5 * t), (0.53, 0.5 - 0.86 * t, side * 0.5 * t)
        c, d = (0.53, 0.5, 0.0), (-0.53, 0.5, 0.0)
        lift = (0, 0.04, side * 0.02)
        m.add([([add(a, lift), add(b, lift), add(c, lift), add(d, lift)], snow)], (0, -0.2, 0))
        box(m, add((0, a[1], a[2]), (0, 0.03, side * 0.02)), (1.06, 0.06, 0.08), snow)
    box(m, (0, 0.54, 0), (1.06, 0.08, 0.12), snow)
    return m


def log_walls():
    """In a box's space: a log lodge's walls, courses of tinted logs with their ends crossing at
    the corners, on a stone plinth."""
    m = Mesh()
    box(m, (0, 0, 0), (0.94, 1.0, 0.94), tint(0.85))
    box(m, (0, -0.46, 0), (1.0, 0.08, 1.0), STONE)
    n = 7
    for i in range(n):
        y = -0.38 + (i + 0.5) * (0.86 / n)
        k = tint(1.0 if i % 2 else 0.9)
        for side in (-1, 1):
            frustum(m, (0, y, side * 0.48), 0.06, 0.06, 1.04, k, n=6, axis="x")
            frustum(m, (side * 0.48, y, 0), 0.06, 0.06, 1.04, k, n=6, axis="z")
    return m


def lantern():
    """In a ball's space: world 2's paper lantern for its lamp posts, the paper tinted by the
    lamp's light, ribbed, between dark wooden caps, a tassel below."""
    m = Mesh()
    ball(m, (0, 0, 0), 0.46, TINT, rings=4, segments=10, squash=(1.0, 1.05, 1.0))
    for y in (-0.22, 0.0, 0.22):
        r = 0.46 * math.sqrt(max(0.0, 1 - (y / 0.48) ** 2)) + 0.01
        frustum(m, (0, y, 0), r, r, 0.025, tint(0.7), n=10)
    for y in (-0.44, 0.44):
        frustum(m, (0, y, 0), 0.2, 0.2, 0.08, WOOD_DARK, n=10)
    frustum(m, (0, -0.53, 0), 0.03, 0.05, 0.1, rgb("#c0392b"), n=6)
    return m


def blossom_crown():
    """In a ball's space: a blossom tree's crown, tinted leaves under clusters of pink flowers."""
    m = crown()
    pink = rgb("#f4a7c3")
    pale = rgb("#fbd3e2")
    for i, (x, y, z, r) in enumerate(((0.05, 0.3, 0.15, 0.2), (-0.25, 0.2, 0.05, 0.17), (0.28, 0.05, 0.18, 0.16),
                                      (-0.05, 0.05, 0.38, 0.15), (0.12, 0.38, -0.15, 0.15),
                                      (-0.3, -0.05, -0.2, 0.14))):
        ball(m, (x, y, z), r, pink if i % 2 == 0 else pale, rings=3, segments=6)
    return m


MODELS = {
    "Character/Body": character_body,
    "Character/Head": character_head,
    "Character/Arm": character_arm,
    "Place/Walls": walls,
    "Place/Roof": roof,
    "Place/Opening": opening,
    "Furniture/Bed": bed,
    "Furniture/Tub": tub,
    "Furniture/Plant": plant,
    "Furniture/Bench": bench,
    "Furniture/Stove": stove,
    "Nature/Crown": crown,
    "Nature/SnowyCrown": snowy_crown,
    "Nature/XmasTree": xmas_tree,
    "Nature/Present": present,
    "Ground/Lawn": ground,
    "Vehicle/Car": car,
    "Vehicle/Cabin": cabin,
    "Prop/Cash": cash,
    "Pet/Body": pet_body,
    "Pet/BodyTall": pet_body_tall,
    "Mount/Skateboard": skateboard,
    "Mount/Sleigh": sleigh,
    "Furniture/Desk": desk,
    "Place/RollerDoor": roller_door,
    "Prop/BonusToken": bonus_token,
    "Nature/Bug": bug,
    "Place/RoofTiled": tiled_roof,
    "Place/WallsTimber": timber_walls,
    "Place/RoofSnowy": snowy_roof,
    "Place/WallsLog": log_walls,
    "Nature/BlossomCrown": blossom_crown,
    "Prop/Lantern": lantern,
}

# ---------------------------------------------------------------------------------------------
# Writing glTF binaries.


def triangles(mesh):
    """Flat triangles in glTF space: (p0, p1, p2, colour), facing out, x mirrored."""
    out = []
    for pts, col, centre in mesh.faces:
        mid = tuple(sum(p[i] for p in pts) / len(pts) for i in range(3))
        n = cross(sub(pts[1], pts[0]), sub(pts[2], pts[0]))
        if dot(n, sub(mid, centre)) < 0:
            pts = list(reversed(pts))
        for i in range(1, len(pts) - 1):
            a, b, c = pts[0], pts[i], pts[i + 1]
            # Into right-handed glTF: mirror x, which turns the face; swap two corners back.
            out.append((( -a[0], a[1], a[2]), (-c[0], c[1], c[2]), (-b[0], b[1], b[2]), col))
    return out


def glb(name, mesh):
    tris = triangles(mesh)
    positions, normals, colours, indices = [], [], [], []
    seen = {}
    for a, b, c, col in tris:
        n = cross(sub(b, a), sub(c, a))
        length = math.sqrt(dot(n, n)) or 1.0
        n = (n[0] / length, n[1] / length, n[2] / length)
        for p in (a, b, c):
            key = (tuple(round(v, 5) for v in p), tuple(round(v, 4) for v in n), col)
            if key not in seen:
                seen[key] = len(positions)
                positions.append(key[0])
                normals.append(key[1])
                colours.append(tuple(max(0, min(255, round(v * 255))) for v in col))
            indices.append(seen[key])
    count = len(positions)
    lo = [min(p[i] for p in positions) for i in range(3)]
    hi = [max(p[i] for p in positions) for i in range(3)]
    pos_bytes = b"".join(struct.pack("<3f", *p) for p in positions)
    nrm_bytes = b"".join(struct.pack("<3f", *n) for n in normals)
    col_bytes = b"".join(struct.pack("<4B", *c) for c in colours)
    wide = count > 65535
    idx_bytes = b"".join(struct.pack("<I" if wide else "<H", i) for i in indices)

    views, blob = [], b""

    def view(data, target):
        nonlocal blob
        while len(blob) % 4:
            blob += b"\0"
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob += data
        return len(views) - 1

    v_pos = view(pos_bytes, 34962)
    v_nrm = view(nrm_bytes, 34962)
    v_col = view(col_bytes, 34962)
    v_idx = view(idx_bytes, 34963)
    while len(blob) % 4:
        blob += b"\0"
    doc = {
        "asset": {"version": "2.0", "generator": "moorvale tools/art/make_models.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": [{
            "attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2}, "indices": 3, "mode": 4}]}],
        "accessors": [
            {"bufferView": v_pos, "componentType": 5126, "count": count, "type": "VEC3", "min": lo, "max": hi},
            {"bufferView": v_nrm, "componentType": 5126, "count": count, "type": "VEC3"},
            {"bufferView": v_col, "componentType": 5121, "normalized": True, "count": count, "type": "VEC4"},
            {"bufferView": v_idx, "componentType": 5125 if wide else 5123, "count": len(indices), "type": "SCALAR"},
        ],
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob)}],
    }
    js = json.dumps(doc, separators=(",", ":"), sort_keys=True).encode()
    while len(js) % 4:
        js += b" "
    total = 12 + 8 + len(js) + 8 + len(blob)
    return (struct.pack("<III", 0x46546C67, 2, total) + struct.pack("<II", len(js), 0x4E4F534A) + js
            + struct.pack("<II", len(blob), 0x004E4942) + blob)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    for name, build in MODELS.items():
        target = os.path.join(content, "Models", name + ".glb")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(glb(name.split("/")[-1], build()))


if __name__ == "__main__":
    main()
