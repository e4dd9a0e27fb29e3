#!/usr/bin/env python3
"""Writes the designer's application icon in the hicolor sizes:
package/icons/SIZExSIZE.png for SIZE 16, 22, 24, 32, 48, 64, 128 and 256, and
the two larger ones an installed web page asks for, 192 and 512, into
host/web/page/icons/.

The icon is drawn as the desktop draws its windows: a light grey window with a
one-pixel black outline, white and dark grey bevels and the theme's light blue
title bar, holding a white page with a cyan band, a red circle and a blue line,
in the display's standard 16 colours only. Each size is drawn on its own grid
(no scaling), so every edge is a whole pixel. Run from anywhere:
python3 tools/make_icons.py
"""
import os
import struct
import zlib

# The display's default registers (6-bit), as 8-bit values (times 4, as the
# screenshots write them).
PALETTE = [(0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42),
           (42, 21, 0), (42, 42, 42), (21, 21, 21), (21, 21, 63), (21, 63, 21),
           (21, 63, 63), (63, 21, 21), (63, 21, 63), (63, 63, 21), (63, 63, 63)]
BLACK, BLUE, GREY, DARK_GREY, LIGHT_BLUE, CYAN, RED, WHITE = 0, 1, 7, 8, 9, 11, 12, 15
CLEAR = None
SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
WEB_SIZES = [192, 512]


def draw(size):
    px = [[CLEAR] * size for _ in range(size)]
    unit = size / 16  # the design is laid out on a 16x16 grid
    line = max(1, round(size / 32))  # outline and bevel thickness

    def at(v):
        return int(round(v * unit))

    def fill(x0, y0, x1, y1, colour):  # pixel bounds, x1 and y1 excluded
        for y in range(max(0, y0), min(size, y1)):
            for x in range(max(0, x0), min(size, x1)):
                px[y][x] = colour

    # The window: outline, face, bevels.
    top, bottom = at(1), size - at(1)
    fill(0, top, size, bottom, BLACK)
    fill(line, top + line, size - line, bottom - line, GREY)
    fill(line, top + line, size - line, top + 2 * line, WHITE)
    fill(line, top + line, 2 * line, bottom - line, WHITE)
    fill(line, bottom - 2 * line, size - line, bottom - line, DARK_GREY)
    fill(size - 2 * line, top + line, size - line, bottom - line, DARK_GREY)
    # The title bar, with its close box at the left.
    title_bottom = top + 2 * line + max(2, at(3))
    fill(2 * line, top + 2 * line, size - 2 * line, title_bottom, LIGHT_BLUE)
    box = title_bottom - top - 2 * line
    if box >= 4:
        inset = max(1, box // 4)
        fill(2 * line + inset, top + 2 * line + inset, 2 * line + box - inset,
             title_bottom - inset, GREY)
    # The page: a sunken white canvas.
    margin = 2 * line + max(1, at(1))
    page_top = title_bottom + max(1, at(1))
    page_bottom = bottom - margin
    fill(margin, page_top, size - margin, page_bottom, DARK_GREY)
    fill(margin + line, page_top + line, size - margin, page_bottom, WHITE)
    inner_left, inner_top = margin + line, page_top + line
    inner_right, inner_bottom = size - margin, page_bottom
    width, height = inner_right - inner_left, inner_bottom - inner_top
    # A cyan band across the page's top, as the sample's title has.
    band = max(1, round(height * 0.22))
    pad = max(1, round(width * 0.08))
    fill(inner_left + pad, inner_top + pad, inner_right - pad, inner_top + pad + band, CYAN)
    # A red circle at the lower left and a blue line beside it.
    cx = inner_left + width * 0.32
    cy = inner_top + pad + band + (height - pad - band) * 0.5
    r = min(width * 0.2, (height - pad - band) * 0.36)
    for y in range(inner_top, inner_bottom):
        for x in range(inner_left, inner_right):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                px[y][x] = RED
    stroke = max(1, round(size / 32))
    x0 = int(cx + r + pad)
    for row in (cy - r * 0.5, cy + r * 0.3) if size >= 24 else (cy,):
        y = int(row)
        fill(x0, y, inner_right - pad, y + stroke, BLUE)
    return px


def png(pixels):
    size = len(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for colour in row:
            if colour is CLEAR:
                raw += b"\0\0\0\0"
            else:
                raw += bytes(c * 4 for c in PALETTE[colour]) + b"\xff"

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    for folder, sizes in ((os.path.join(root, "package", "icons"), SIZES),
                          (os.path.join(root, "host", "web", "page", "icons"), WEB_SIZES)):
        os.makedirs(folder, exist_ok=True)
        for size in sizes:
            with open(os.path.join(folder, "%dx%d.png" % (size, size)), "wb") as out:
                out.write(png(draw(size)))


if __name__ == "__main__":
    main()
