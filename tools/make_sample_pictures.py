#!/usr/bin/env python3
"""Writes the sample presentation's pictures: share/samples/sample.bmp (a
4-bit bitmap) and share/samples/sample.ico (a 32x32 16-colour icon).

Both carry the display's standard 16 colours, so showing them changes no
colour register. Run from anywhere: python3 tools/make_sample_pictures.py
"""
import os
import struct

# The display's default registers (6-bit), written as 8-bit bytes that the
# bitmap loader divides back exactly.
PALETTE = [(0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42),
           (42, 21, 0), (42, 42, 42), (21, 21, 21), (21, 21, 63), (21, 63, 21),
           (21, 63, 63), (63, 21, 21), (63, 21, 63), (63, 63, 21), (63, 63, 63)]


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b * 4, g * 4, r * 4, 0) for r, g, b in PALETTE)


def pack_rows(pixels, width, height):
    """4-bit rows, bottom row first, each padded to a multiple of 4 bytes."""
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(0, width, 2):
            left = pixels[y][x]
            right = pixels[y][x + 1] if x + 1 < width else 0
            row.append(left << 4 | right)
        while len(row) % 4:
            row.append(0)
        data += row
    return bytes(data)


def bitmap_pixels(width, height):
    """Sky, sun, hills and a frame: every one of the 16 colours in a band."""
    px = [[9] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            if (x - 48) ** 2 + (y - 12) ** 2 <= 49:
                px[y][x] = 14
            if y > 26 + 4 * ((x // 8) % 2):
                px[y][x] = 2 if (x + y) % 7 else 10
            if y >= height - 4:
                px[y][x] = x * 16 // width
            if x in (0, width - 1) or y == 0:
                px[y][x] = 15
    return px


def icon_pixels(size):
    """A yellow face on a black (swept transparent) ground."""
    c = (size - 1) / 2
    px = [[0] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            d2 = (x - c) ** 2 + (y - c) ** 2
            if d2 <= 14 ** 2:
                px[y][x] = 6 if d2 > 13 ** 2 else 14
    for ex in (10, 21):
        for y in range(10, 14):
            for x in range(ex, ex + 2):
                px[y][x] = 1
    for x in range(9, 23):
        y = 20 + int(((x - 15.5) / 7) ** 2 * -3 + 3)
        px[y][x] = 4
        px[y + 1][x] = 4
    return px


def write_bitmap(path, width=64, height=40):
    rows = pack_rows(bitmap_pixels(width, height), width, height)
    offset = 14 + 40 + 16 * 4
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette_bytes() + rows)


def write_icon(path, size=32):
    pixels = icon_pixels(size)
    rows = pack_rows(pixels, size, size)
    mask_row = (size + 31) // 32 * 4
    mask = bytes(mask_row * size)  # every pixel opaque; black is swept away instead
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(rows) + len(mask), 0, 0,
                       0, 0)
    image = info + palette_bytes() + rows + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "share", "samples")
    os.makedirs(out, exist_ok=True)
    write_bitmap(os.path.join(out, "sample.bmp"))
    write_icon(os.path.join(out, "sample.ico"))


if __name__ == "__main__":
    main()
