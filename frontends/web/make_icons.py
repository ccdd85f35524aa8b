#!/usr/bin/env python3
"""Draws the web app's icons (frontends/web/icons/*.png) from the shapes of packaging/kestrum.svg:
four tiles in the game's colours and a K, on the board's dark blue. The maskable icon fills the
whole square and keeps the tiles inside the central safe circle that launchers never crop.

    frontends/web/make_icons.py     # rewrites the committed icons
"""
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
BOARD = (0x16, 0x20, 0x2C)
RED, YELLOW, BLUE, WHITE = (0xD9, 0x46, 0x3B), (0xF2, 0xC1, 0x4E), (0x3F, 0x6F, 0xB5), (0xF5, 0xF3, 0xEE)
# The K of the icon, in the 256-unit square of the SVG.
K = [(52, 46), (68, 46), (68, 76), (94, 46), (113, 46), (85, 77), (115, 106), (95, 106), (68, 79), (68, 106), (52, 106)]


def rounded(x, y, left, top, size, radius):
    if not (left <= x <= left + size and top <= y <= top + size):
        return False
    cx = min(max(x, left + radius), left + size - radius)
    cy = min(max(y, top + radius), top + size - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def inside(polygon, x, y):
    hit = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def colour_at(u, v, maskable):
    """Colour of the icon at (u, v) in SVG units, or None for transparent."""
    if maskable:
        # Everything inside the central 80 % circle: shrink the drawing about the centre.
        u, v = 128 + (u - 128) / 0.72, 128 + (v - 128) / 0.72
        background = BOARD
    else:
        background = BOARD if rounded(u, v, 8, 8, 240, 44) else None
    if inside(K, u, v):
        return WHITE
    for left, top, colour in [(28, 28, RED), (132, 28, YELLOW), (28, 132, BLUE), (132, 132, WHITE)]:
        if rounded(u, v, left, top, 96, 14):
            return colour
    return background


def render(size, maskable):
    samples = 3  # per axis, for smooth edges
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    u = (x + (sx + 0.5) / samples) * 256 / size
                    v = (y + (sy + 0.5) / samples) * 256 / size
                    c = colour_at(u, v, maskable)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = samples * samples
            row += bytes([r // a, g // a, b // a, 255 * a // n] if a else [0, 0, 0, 0])
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = HERE / "icons"
    out.mkdir(exist_ok=True)
    for name, size, maskable in [("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)]:
        (out / name).write_bytes(render(size, maskable))
        print(f"make_icons: {out / name}")


if __name__ == "__main__":
    main()
