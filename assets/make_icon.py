#!/usr/bin/env python3
"""Draws Starquill's icon: star streaks flying out of a deep blue tile past one bright
four-pointed star, the picture the saver shows, reduced to a few strokes.

    python3 make_icon.py [DIR]   writes into DIR (default: icon/ beside this script)
        starquill.ico            16, 32 and 48 pixels as 32-bit bitmaps, 256 as PNG
        starquill-48.png, starquill-128.png, starquill-256.png   (hicolor theme sizes)

Each size is drawn on its own from the same vector description, with a stroke never
thinner than one pixel, so the small sizes stay legible instead of being scaled down.
Pure Python 3 standard library; the output is the same bytes on every run.
"""

import math
import os
import struct
import sys
import zlib

ICO_SIZES = (16, 32, 48, 256)
PNG_SIZES = (48, 128, 256)

# Colours are linear 0..1 RGB triples.
TILE_TOP = (0.03, 0.04, 0.16)
TILE_BOTTOM = (0.10, 0.16, 0.42)
STREAK = (0.85, 0.93, 1.00)
STAR = (1.00, 0.95, 0.72)
GLOW = (1.00, 0.85, 0.45)

# The point the streaks fly away from, and where the bright star sits.
CENTRE = (0.63, 0.37)

# Streaks: direction in degrees (0 = right, 90 = down), start and end distance from the
# centre, width at the outer end, all in tile units; small icons keep the first few.
STREAKS = (
    (200, 0.12, 0.62, 0.060),
    (128, 0.14, 0.50, 0.050),
    (238, 0.16, 0.44, 0.040),
    (165, 0.20, 0.56, 0.045),
    (95, 0.18, 0.40, 0.035),
    (20, 0.16, 0.34, 0.030),
    (300, 0.15, 0.30, 0.028),
    (60, 0.22, 0.36, 0.025),
)


def streaks_for(size):
    if size <= 16:
        return STREAKS[:3]
    if size <= 32:
        return STREAKS[:5]
    return STREAKS


def over(dst, colour, alpha):
    """Composites colour with coverage alpha over the premultiplied RGBA dst."""
    a = max(0.0, min(1.0, alpha))
    return (dst[0] * (1 - a) + colour[0] * a,
            dst[1] * (1 - a) + colour[1] * a,
            dst[2] * (1 - a) + colour[2] * a,
            dst[3] * (1 - a) + a)


def inside_tile(x, y, radius):
    """Whether (x, y) lies in the unit tile with rounded corners."""
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def streak_segments(size):
    pixel = 1.0 / size
    segments = []
    for angle, near, far, width in streaks_for(size):
        dx, dy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        start = (CENTRE[0] + dx * near, CENTRE[1] + dy * near)
        end = (CENTRE[0] + dx * far, CENTRE[1] + dy * far)
        # Half widths: a hair at the inner end, the full width outside, never under a pixel.
        segments.append((start, end, max(width * 0.15, pixel * 0.5), max(width * 0.5, pixel * 0.6)))
    return segments


def streak_alpha(x, y, segment):
    """Coverage of one tapered streak at (x, y): it brightens as it flies outwards."""
    (sx, sy), (ex, ey), inner, outer = segment
    vx, vy = ex - sx, ey - sy
    t = ((x - sx) * vx + (y - sy) * vy) / (vx * vx + vy * vy)
    t = min(max(t, 0.0), 1.0)
    px, py = sx + vx * t, sy + vy * t
    half = inner + (outer - inner) * t
    if (x - px) ** 2 + (y - py) ** 2 > half * half:
        return 0.0
    return 0.35 + 0.65 * t


def star_alpha(x, y, size):
    """The four-pointed star: a concave diamond (|u|^0.5 + |v|^0.5 <= 1) and a cross."""
    radius = max(0.26, 3.5 / size)
    u, v = abs(x - CENTRE[0]) / radius, abs(y - CENTRE[1]) / radius
    if math.sqrt(u) + math.sqrt(v) <= 1.0:
        return 1.0
    return 0.0


def glow_alpha(x, y):
    d = math.hypot(x - CENTRE[0], y - CENTRE[1])
    return 0.55 * math.exp(-(d / 0.11) ** 2)


def render(size):
    """Returns size*size straight-alpha RGBA pixels as bytes, top row first."""
    samples = max(2, min(8, 512 // size))
    segments = streak_segments(size)
    corner = 0.19
    out = bytearray()
    for row in range(size):
        for col in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(samples):
                y = (row + (sj + 0.5) / samples) / size
                for si in range(samples):
                    x = (col + (si + 0.5) / samples) / size
                    if not inside_tile(x, y, corner):
                        continue
                    shade = (TILE_TOP[0] + (TILE_BOTTOM[0] - TILE_TOP[0]) * y,
                             TILE_TOP[1] + (TILE_BOTTOM[1] - TILE_TOP[1]) * y,
                             TILE_TOP[2] + (TILE_BOTTOM[2] - TILE_TOP[2]) * y)
                    pixel = (shade[0], shade[1], shade[2], 1.0)
                    pixel = over(pixel, GLOW, glow_alpha(x, y))
                    for segment in segments:
                        alpha = streak_alpha(x, y, segment)
                        if alpha:
                            pixel = over(pixel, STREAK, alpha)
                    pixel = over(pixel, STAR, star_alpha(x, y, size))
                    for k in range(4):
                        acc[k] += pixel[k]
            n = samples * samples
            alpha = acc[3] / n
            if alpha <= 0:
                out += b"\0\0\0\0"
                continue
            rgb = [to_byte(acc[k] / n / alpha) for k in range(3)]
            out += bytes(rgb) + bytes([to_byte(alpha)])
    return bytes(out)


def to_byte(linear):
    """Linear 0..1 to an sRGB byte."""
    c = max(0.0, min(1.0, linear))
    c = 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return int(round(c * 255))


def png(size, rgba):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    stride = size * 4
    raw = b"".join(b"\0" + rgba[r * stride:(r + 1) * stride] for r in range(size))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def ico_bitmap(size, rgba):
    """A 32-bit icon image: header, BGRA rows bottom up, then the 1-bit AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(range(size)):
        bits = bytearray(mask_stride)
        for col in range(size):
            r, g, b, a = rgba[(row * size + col) * 4:(row * size + col) * 4 + 4]
            colour += bytes((b, g, r, a))
            if a == 0:
                bits[col // 8] |= 0x80 >> (col % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def ico(images):
    """An .ico of (size, data) entries; 256 is stored as 0 in the directory."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    blobs = b""
    for size, data in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        blobs += data
    return directory + blobs


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "icon")
    os.makedirs(out_dir, exist_ok=True)
    rendered = {size: render(size) for size in sorted(set(ICO_SIZES) | set(PNG_SIZES))}
    # Bitmaps for the small sizes (every Windows version reads them), PNG for 256.
    entries = [(s, png(s, rendered[s]) if s >= 256 else ico_bitmap(s, rendered[s])) for s in ICO_SIZES]
    with open(os.path.join(out_dir, "starquill.ico"), "wb") as f:
        f.write(ico(entries))
    for size in PNG_SIZES:
        with open(os.path.join(out_dir, "starquill-%d.png" % size), "wb") as f:
            f.write(png(size, rendered[size]))


if __name__ == "__main__":
    main()
