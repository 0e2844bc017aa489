#!/usr/bin/env python3
"""Makes the two characters' sprite sheets and masks from small 3-D models.

Each character is a handful of ellipsoids and capsules with flat colours. A tiny
orthographic ray-caster renders the model from each view angle, shades it with one
light fixed to the camera and quantises the result to a 256-entry palette, so every
cell shows the same figure turned. Pure Python 3 standard library; the output is the
same bytes on every run.

    python3 make_sprites.py              writes mirel.bmp, mirel_mask.bmp, tovi.bmp,
                                         tovi_mask.bmp beside this script
    python3 make_sprites.py --preview D  also writes enlarged PNG previews into D

Sheet: one row of square cells, 8 bits per pixel; index 0 is black and is only used
for the background (the figure's darkest colours are near-black, never 0,0,0).
Mask: 1 bit per pixel, palette entry 0 black (figure), entry 1 white (background).
Mirel's mask is her figure grown by one pixel in all eight directions (a thin black
outline); Tovi's mask is exactly his figure.
"""

import math
import os
import struct
import sys
import zlib

# ----------------------------------------------------------------------------
# Vectors


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    length = math.sqrt(dot(a, a))
    return mul(a, 1.0 / length)


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((1, 0, 0), (0, c, -s), (0, s, c))


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, 0, s), (0, 1, 0), (-s, 0, c))


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, -s, 0), (s, c, 0), (0, 0, 1))


def mat_mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def mat_vec(m, v):
    return (dot(m[0], v), dot(m[1], v), dot(m[2], v))


def mat_t_vec(m, v):
    return (m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2],
            m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
            m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2])


IDENTITY = ((1, 0, 0), (0, 1, 0), (0, 0, 1))


def rotation(*turns):
    """Rotations applied in the order given: rotation(rot_z(a), rot_y(b)) turns by a first."""
    m = IDENTITY
    for t in turns:
        m = mat_mul(t, m)
    return m


# ----------------------------------------------------------------------------
# Shapes. Every shape is convex: entry() gives the first hit (t, normal) of a ray
# starting outside. Clip planes (n, d) keep the part where n.p <= d, so a shape
# cut by planes stays convex and its exit is the entry of the reversed ray.

FAR = 100.0


class Shape:
    def __init__(self, material, clips=()):
        self.material = material
        self.clips = [(norm(n), d / math.sqrt(dot(n, n))) for n, d in clips]

    def hit(self, ro, rd):
        if not self.clips:
            return self.entry(ro, rd)
        first = self.entry(ro, rd)
        if first is None:
            return None
        t0, n0 = first
        back = self.entry(add(ro, mul(rd, 2 * FAR)), mul(rd, -1))
        t1 = 2 * FAR - back[0] if back else t0
        for n, d in self.clips:
            nd = dot(n, rd)
            dist = d - dot(n, ro)
            if abs(nd) < 1e-12:
                if dist < 0:
                    return None
            elif nd > 0:
                t1 = min(t1, dist / nd)
            else:
                t = dist / nd
                if t > t0:
                    t0, n0 = t, n
        if t0 > t1:
            return None
        return t0, n0


class Ellipsoid(Shape):
    def __init__(self, material, centre, radii, turn=IDENTITY, clips=()):
        super().__init__(material, clips)
        self.centre, self.radii, self.turn = centre, radii, turn
        self.bound = max(radii)

    def entry(self, ro, rd):
        r = self.radii
        o = mat_t_vec(self.turn, sub(ro, self.centre))
        d = mat_t_vec(self.turn, rd)
        o = (o[0] / r[0], o[1] / r[1], o[2] / r[2])
        d = (d[0] / r[0], d[1] / r[1], d[2] / r[2])
        a = dot(d, d)
        b = dot(o, d)
        c = dot(o, o) - 1.0
        h = b * b - a * c
        if h < 0:
            return None
        t = (-b - math.sqrt(h)) / a
        p = add(o, mul(d, t))
        n = mat_vec(self.turn, (p[0] / r[0], p[1] / r[1], p[2] / r[2]))
        return t, norm(n)


def sphere_entry(centre, radius, ro, rd):
    oc = sub(ro, centre)
    b = dot(oc, rd)
    h = b * b - (dot(oc, oc) - radius * radius)
    if h < 0:
        return None
    t = -b - math.sqrt(h)
    return t, mul(sub(add(ro, mul(rd, t)), centre), 1.0 / radius)


class Capsule(Shape):
    def __init__(self, material, a, b, radius, clips=()):
        super().__init__(material, clips)
        self.a, self.b, self.radius = a, b, radius
        self.centre = mul(add(a, b), 0.5)
        self.bound = math.sqrt(dot(sub(b, a), sub(b, a))) / 2 + radius

    def entry(self, ro, rd):
        # A capsule is the union of two spheres and a cylinder: its entry is the
        # nearest entry of the three.
        best = None
        for end in (self.a, self.b):
            h = sphere_entry(end, self.radius, ro, rd)
            if h and (best is None or h[0] < best[0]):
                best = h
        ba = sub(self.b, self.a)
        oa = sub(ro, self.a)
        baba, bard, baoa = dot(ba, ba), dot(ba, rd), dot(ba, oa)
        a = baba - bard * bard
        if a > 1e-12:
            b = baba * dot(rd, oa) - baoa * bard
            c = baba * dot(oa, oa) - baoa * baoa - self.radius * self.radius * baba
            h = b * b - a * c
            if h >= 0:
                t = (-b - math.sqrt(h)) / a
                y = baoa + t * bard
                if 0 < y < baba and (best is None or t < best[0]):
                    p = add(ro, mul(rd, t))
                    axis = add(self.a, mul(ba, y / baba))
                    best = (t, norm(sub(p, axis)))
        return best


# ----------------------------------------------------------------------------
# Palette: index 0 black, then SHADES levels for each material from dark to bright.

SHADES = 16


class Material:
    def __init__(self, name, rgb, glow=0.0, weight=1.0, flat=False):
        self.name, self.rgb, self.glow, self.weight, self.flat = name, rgb, glow, weight, flat


def shade_colour(rgb, level):
    # Level 0 is 30 % of the colour, the top levels lift it toward white.
    f = 0.30 + 0.85 * level / (SHADES - 1)
    out = []
    for c in rgb:
        v = c * f if f <= 1.0 else c + (255 - c) * (f - 1.0) * 1.4
        out.append(max(0, min(255, int(round(v)))))
    return tuple(out)


def build_palette(materials):
    palette = [(0, 0, 0)]
    for m in materials:
        for level in range(SHADES):
            colour = shade_colour(m.rgb, level)
            assert colour != (0, 0, 0), m.name
            palette.append(colour)
    assert len(palette) <= 256
    return palette + [(0, 0, 0)] * (256 - len(palette))


# ----------------------------------------------------------------------------
# Rendering


class Character:
    def __init__(self, name, cell, count, angles, materials, shapes, scale, centre_y, outline):
        self.name, self.cell, self.count, self.angles = name, cell, count, angles
        self.materials, self.shapes = materials, shapes
        self.scale, self.centre_y, self.outline = scale, centre_y, outline


SUB = 3  # samples per pixel along each axis


def render_cell(ch, angle_deg):
    """One view: returns rows of (material index, shade level) or None per pixel.

    The model faces +z with +x on its right; the camera at angle 0 is behind it,
    at 90 degrees on its right side (so the figure faces right on screen), at 180
    in front of it.
    """
    a = math.radians(angle_deg)
    forward, right_side, up = (0, 0, 1), (1, 0, 0), (0, 1, 0)
    view = add(mul(forward, math.cos(a)), mul(right_side, -math.sin(a)))  # camera looks along this
    right = add(mul(forward, math.sin(a)), mul(right_side, math.cos(a)))  # screen right
    light = norm(add(add(mul(right, -0.55), mul(up, 0.75)), mul(view, -0.65)))
    n = ch.cell
    culled = []
    for s in ch.shapes:
        su = dot(s.centre, right)
        sv = s.centre[1]
        culled.append((s, su, sv, s.bound))
    mat_index = {id(m): i for i, m in enumerate(ch.materials)}
    rows = []
    for py in range(n):
        row = []
        for px in range(n):
            votes = {}
            hits = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    u = (px + (sx + 0.5) / SUB - n / 2) / ch.scale
                    v = ch.centre_y - (py + (sy + 0.5) / SUB - n / 2) / ch.scale
                    ro = add(add(mul(right, u), (0, v, 0)), mul(view, -FAR / 2))
                    best = None
                    for s, su, sv, r in culled:
                        if abs(u - su) > r or abs(v - sv) > r:
                            continue
                        h = s.hit(ro, view)
                        if h and (best is None or h[0] < best[0]):
                            best = (h[0], h[1], s.material)
                    if best is None:
                        continue
                    hits += 1
                    _, normal, m = best
                    lambert = max(0.0, (dot(normal, light) + 0.25) / 1.25)
                    # Surfaces seen edge-on darken a little, which rounds the shapes.
                    edge = 1.0 - min(1.0, -dot(normal, view) * 2.5)
                    bright = 0.18 + 0.82 * lambert + m.glow - 0.22 * edge
                    if m.flat:
                        bright = 0.75
                    level = max(0, min(SHADES - 1, int(round(bright * (SHADES - 1)))))
                    entry = votes.setdefault(mat_index[id(m)], [0.0, 0])
                    entry[0] += m.weight
                    entry[1] += level
            if hits * 9 < SUB * SUB * 4:
                row.append(None)
                continue
            mi = max(votes, key=lambda k: (votes[k][0], -k))
            weight, levels = votes[mi]
            count = round(weight / ch.materials[mi].weight)
            row.append((mi, int(round(levels / count))))
        rows.append(row)
    return rows


def render_sheet(ch):
    """Sheet indices and mask bits (1 = white), rows top to bottom."""
    n = ch.cell
    width = n * ch.count
    index = [[0] * width for _ in range(n)]
    figure = [[False] * width for _ in range(n)]
    for c, angle in enumerate(ch.angles):
        cell = render_cell(ch, angle)
        for y in range(n):
            for x in range(n):
                p = cell[y][x]
                if p is None:
                    continue
                margin = 1 if ch.outline else 0
                assert margin <= x < n - margin and margin <= y < n - margin, (ch.name, c, x, y)
                index[y][c * n + x] = 1 + p[0] * SHADES + p[1]
                figure[y][c * n + x] = True
    mask = [[0 if figure[y][x] else 1 for x in range(width)] for y in range(n)]
    if ch.outline:
        for c in range(ch.count):
            for y in range(n):
                for x in range(c * n, c * n + n):
                    if any(figure[yy][xx]
                           for yy in range(max(0, y - 1), min(n, y + 2))
                           for xx in range(max(c * n, x - 1), min(c * n + n, x + 2))):
                        mask[y][x] = 0
    return index, mask


# ----------------------------------------------------------------------------
# Mirel: a small girl with chestnut twin tails, a blue dress with a white frill,
# a red bow and two pairs of pale fairy wings, leaning into her flight.

def mirel():
    skin = Material("skin", (255, 214, 186))
    hair = Material("hair", (196, 104, 54))
    dress = Material("dress", (66, 128, 232))
    trim = Material("trim", (246, 246, 252))
    ribbon = Material("ribbon", (232, 44, 72))
    wing = Material("wing", (168, 232, 255), glow=0.20)
    shoe = Material("shoe", (128, 44, 40))
    eye = Material("eye", (44, 36, 92), weight=3.0, flat=True)
    blush = Material("blush", (255, 140, 150), weight=1.5)
    materials = [skin, hair, dress, trim, ribbon, wing, shoe, eye, blush]

    head_c = (0, 1.42, 0.02)
    shapes = [
        Ellipsoid(skin, head_c, (0.37, 0.36, 0.36)),
        # The face stands a little forward of the hair, so it shows in profile too.
        Ellipsoid(skin, (0, 1.36, 0.10), (0.33, 0.30, 0.30)),
        # Hair: a cap over the top, sides and back, cut open for the face below the fringe.
        Ellipsoid(hair, (0, 1.47, -0.03), (0.41, 0.40, 0.41), clips=[((0, -1.15, 1), 0.04 - 1.15 * 1.40)]),
        Ellipsoid(hair, (0, 1.24, -0.13), (0.34, 0.30, 0.27), clips=[((0, 0, 1), 0.0)]),
        Ellipsoid(skin, (0, 1.10, 0), (0.09, 0.1, 0.09)),
        Ellipsoid(dress, (0, 0.92, 0), (0.21, 0.25, 0.16)),
        Ellipsoid(trim, (0, 1.10, 0.0), (0.17, 0.05, 0.14)),
        Ellipsoid(ribbon, (0, 1.03, 0.155), (0.075, 0.045, 0.04)),
        # Bell skirt: the top of an ellipsoid over a white frill.
        Ellipsoid(dress, (0, 0.42, 0), (0.44, 0.56, 0.38), clips=[((0, -1, 0), -0.44)]),
        Ellipsoid(trim, (0, 0.42, 0), (0.47, 0.60, 0.41), clips=[((0, -1, 0), -0.39), ((0, 1, 0), 0.50)]),
    ]
    for s in (1, -1):
        shapes += [
            Ellipsoid(eye, (s * 0.16, 1.40, 0.325), (0.065, 0.095, 0.06), rot_y(s * 40)),
            Ellipsoid(blush, (s * 0.235, 1.30, 0.28), (0.065, 0.035, 0.04)),
            # Locks framing the face, twin tails streaming back, red ties.
            Capsule(hair, (s * 0.33, 1.44, 0.10), (s * 0.31, 1.20, 0.12), 0.075),
            Ellipsoid(hair, (s * 0.50, 1.27, -0.22), (0.12, 0.32, 0.12), rotation(rot_x(28), rot_z(s * 22))),
            Ellipsoid(ribbon, (s * 0.41, 1.56, -0.10), (0.10, 0.075, 0.06), rotation(rot_z(s * -25))),
            # Arms in puffed sleeves, held a little out.
            Ellipsoid(trim, (s * 0.24, 1.02, 0), (0.1, 0.09, 0.1)),
            Capsule(skin, (s * 0.28, 0.98, 0.0), (s * 0.40, 0.73, 0.10), 0.055),
            Ellipsoid(skin, (s * 0.41, 0.69, 0.11), (0.065, 0.07, 0.065)),
            # Legs in white stockings, toes pointing down and back.
            Capsule(trim, (s * 0.11, 0.45, -0.02), (s * 0.12, 0.12, -0.12), 0.065),
            Ellipsoid(shoe, (s * 0.12, 0.07, -0.11), (0.08, 0.065, 0.12), rotation(rot_x(25))),
            # Wings: an upper and a lower pair, swept back.
            Ellipsoid(wing, (s * 0.36, 1.14, -0.28), (0.33, 0.17, 0.025), rotation(rot_z(s * 32), rot_y(s * 28))),
            Ellipsoid(wing, (s * 0.28, 0.84, -0.25), (0.21, 0.11, 0.025), rotation(rot_z(s * -28), rot_y(s * 24))),
        ]
    # Lean forward into the flight, about the hips.
    lean = rot_x(-10)
    pivot = (0, 0.5, 0)
    for shape in shapes:
        tilt(shape, lean, pivot)
    return Character("mirel", 64, 5, [0, 45, 90, 135, 180], materials, shapes,
                     scale=31.0, centre_y=0.95, outline=True)


def tilt(shape, turn, pivot):
    """Turns a shape about a pivot point."""
    def move(p):
        return add(mat_vec(turn, sub(p, pivot)), pivot)
    if isinstance(shape, Ellipsoid):
        shape.centre = move(shape.centre)
        shape.turn = mat_mul(turn, shape.turn)
    else:
        shape.a, shape.b = move(shape.a), move(shape.b)
        shape.centre = mul(add(shape.a, shape.b), 0.5)
    new_clips = []
    for n, d in shape.clips:
        n2 = mat_vec(turn, n)
        new_clips.append((n2, d - dot(n, pivot) + dot(n2, pivot)))
    shape.clips = new_clips


# ----------------------------------------------------------------------------
# Tovi: a round little robot bird, sunny yellow with a cream belly, big eyes, an
# orange beak, stubby wings, a tail of three feathers, an antenna with a red light
# and a round hatch on his back.

def tovi():
    body = Material("body", (252, 204, 52))
    belly = Material("belly", (255, 242, 206))
    beak = Material("beak", (255, 132, 34))
    eye_white = Material("eyewhite", (250, 250, 255))
    pupil = Material("pupil", (30, 26, 54), weight=2.0, flat=True)
    shine = Material("shine", (255, 255, 255), weight=4.0, flat=True)
    wing = Material("wing", (236, 150, 40))
    metal = Material("metal", (150, 160, 178))
    light = Material("light", (255, 60, 86), glow=0.25)
    cheek = Material("cheek", (255, 130, 130), weight=1.5)
    materials = [body, belly, beak, eye_white, pupil, shine, wing, metal, light, cheek]

    shapes = [
        Ellipsoid(body, (0, 0, 0), (1.0, 0.92, 0.95)),
        Ellipsoid(belly, (0, -0.20, 0.22), (0.74, 0.66, 0.74)),
        Ellipsoid(beak, (0, -0.02, 0.96), (0.17, 0.12, 0.24)),
        # Tail feathers, fanned out and up.
        Ellipsoid(wing, (0, 0.12, -1.02), (0.10, 0.10, 0.32), rotation(rot_x(35))),
        # Hatch on the back and the antenna.
        Ellipsoid(metal, (0, 0.18, -0.86), (0.30, 0.30, 0.10)),
        Capsule(metal, (0, 0.86, -0.05), (0, 1.28, -0.12), 0.05),
        Ellipsoid(light, (0, 1.38, -0.14), (0.15, 0.15, 0.15)),
    ]
    for s in (1, -1):
        shapes += [
            Ellipsoid(eye_white, (s * 0.34, 0.22, 0.76), (0.23, 0.28, 0.15)),
            Ellipsoid(pupil, (s * 0.32, 0.19, 0.86), (0.12, 0.16, 0.07)),
            Ellipsoid(shine, (s * 0.28, 0.27, 0.92), (0.05, 0.05, 0.04)),
            Ellipsoid(cheek, (s * 0.62, -0.10, 0.70), (0.13, 0.08, 0.06)),
            Ellipsoid(wing, (s * 0.92, -0.04, -0.22), (0.12, 0.34, 0.52), rotation(rot_x(-20), rot_z(s * 30))),
            Ellipsoid(wing, (s * 0.22, 0.10, -0.98), (0.09, 0.09, 0.28), rotation(rot_x(30), rot_y(s * -22))),
            Ellipsoid(beak, (s * 0.30, -0.93, 0.12), (0.16, 0.08, 0.24)),
        ]
    return Character("tovi", 80, 4, [0, 90, 180, 270], materials, shapes,
                     scale=27.0, centre_y=0.20, outline=False)


# ----------------------------------------------------------------------------
# Files


def bmp_bytes(width, height, bits, palette, rows):
    """A bottom-up BITMAPINFOHEADER BMP: rows are lists of palette indices, top first."""
    stride = ((width * bits + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        if bits == 8:
            line[:width] = bytes(row)
        else:
            for x, bit in enumerate(row):
                if bit:
                    line[x >> 3] |= 0x80 >> (x & 7)
        pixels += line
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels),
                       2835, 2835, len(palette), 0)
    return header + info + pal + bytes(pixels)


def png_bytes(width, height, rgb_rows):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rgb_rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def preview_rows(ch, index, mask, palette, zoom):
    """Sheet, mask, and the sheet drawn over a night sky the way the saver does
    (mask AND, then sheet OR), one above the other, each pixel zoom x zoom."""
    n, width = ch.cell, ch.cell * ch.count
    sky = []
    for y in range(n):
        row = []
        for x in range(width):
            star = (x * 7919 ^ y * 104729) * 2654435761 % 4099 < 40
            row.append((200, 200, 255) if star else (10, 14, 40 + y // 4))
        sky.append(row)
    blocks = [
        [[palette[index[y][x]] for x in range(width)] for y in range(n)],
        [[(255, 255, 255) if mask[y][x] else (0, 0, 0) for x in range(width)] for y in range(n)],
        [[tuple((sky[y][x][k] & (255 if mask[y][x] else 0)) | palette[index[y][x]][k] for k in range(3))
          for x in range(width)] for y in range(n)],
    ]
    out = []
    for block in blocks:
        for row in block:
            big = [px for px in row for _ in range(zoom)]
            out += [big] * zoom
        out.append([(128, 128, 128)] * (width * zoom))
    return out


def turn_rows(ch, index, mask, palette, zoom):
    """Mirel's eight directions in order, as the saver picks them: cells 0 to 4, then
    cells 3, 2, 1 mirrored left to right, over a dark sky."""
    n = ch.cell
    order = [(c, False) for c in range(5)] + [(c, True) for c in (3, 2, 1)]
    out = []
    for y in range(n):
        row = []
        for c, flip in order:
            for i in range(n):
                x = c * n + (n - 1 - i if flip else i)
                row.append(palette[index[y][x]] if not mask[y][x] else (16, 20, 48))
        big = [px for px in row for _ in range(zoom)]
        out += [big] * zoom
    return out


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    preview_dir = None
    if len(argv) == 3 and argv[1] == "--preview":
        preview_dir = argv[2]
    elif len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    for ch in (mirel(), tovi()):
        palette = build_palette(ch.materials)
        index, mask = render_sheet(ch)
        width = ch.cell * ch.count
        with open(os.path.join(here, ch.name + ".bmp"), "wb") as f:
            f.write(bmp_bytes(width, ch.cell, 8, palette, index))
        with open(os.path.join(here, ch.name + "_mask.bmp"), "wb") as f:
            f.write(bmp_bytes(width, ch.cell, 1, [(0, 0, 0), (255, 255, 255)], mask))
        if preview_dir:
            zoom = 4
            rows = preview_rows(ch, index, mask, palette, zoom)
            with open(os.path.join(preview_dir, ch.name + "_preview.png"), "wb") as f:
                f.write(png_bytes(len(rows[0]), len(rows), rows))
            if ch.outline:
                rows = turn_rows(ch, index, mask, palette, 3)
                with open(os.path.join(preview_dir, ch.name + "_turn.png"), "wb") as f:
                    f.write(png_bytes(len(rows[0]), len(rows), rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
