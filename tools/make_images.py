#!/usr/bin/env python3
"""Draws the program's pictures: the application icon images/batch-rename.png (and, for the
Windows program, images/batch-rename.ico at 16 to 256 pixels), and the two contact pictures of
the About dialog, images/qq.png and images/wx.png.

Each contact picture is a square code-like pattern (three finder squares and cells seeded by the service's name)
with the service's name underneath, written in a tiny built-in bitmap font. The icon is a
page of rows with an arrow. Only the standard library is used. Run from the project's root:

    python3 tools/make_images.py
"""
import random
import struct
import zlib

FONT = {  # 5 x 7 glyphs, one string of five bits per row
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "h": ["10000", "10000", "10110", "11001", "10001", "10001", "10001"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "t": ["01000", "01000", "11100", "01000", "01000", "01001", "00110"],
}

CELLS, CELL, QUIET, SCALE = 21, 4, 2, 2


def pattern(seed: str):
    rng = random.Random(seed)
    grid = [[rng.random() < 0.45 for _ in range(CELLS)] for _ in range(CELLS)]
    for oy, ox in ((0, 0), (0, CELLS - 7), (CELLS - 7, 0)):
        for y in range(7):
            for x in range(7):
                ring = max(abs(y - 3), abs(x - 3))
                grid[oy + y][ox + x] = ring != 2
        for k in range(-1, 8):  # a light border around each finder square
            for y, x in ((oy - 1, ox + k), (oy + 7, ox + k), (oy + k, ox - 1), (oy + k, ox + 7)):
                if 0 <= y < CELLS and 0 <= x < CELLS:
                    grid[y][x] = False
    return grid


def draw(name: str, colour, path: str):
    side = (CELLS + 2 * QUIET) * CELL
    text_h = 7 * SCALE + 6
    width, height = side, side + text_h
    img = [[(255, 255, 255)] * width for _ in range(height)]
    for y, row in enumerate(pattern(name)):
        for x, on in enumerate(row):
            if on:
                for dy in range(CELL):
                    for dx in range(CELL):
                        img[(y + QUIET) * CELL + dy][(x + QUIET) * CELL + dx] = colour
    text_w = len(name) * 6 * SCALE - SCALE
    x0, y0 = (width - text_w) // 2, side
    for i, ch in enumerate(name):
        for gy, bits in enumerate(FONT[ch]):
            for gx, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(SCALE):
                        for dx in range(SCALE):
                            img[y0 + gy * SCALE + dy][x0 + (i * 6 + gx) * SCALE + dx] = colour
    write_png(img, path)


def png_bytes(img):
    """Rows of RGB or RGBA tuples as the bytes of a PNG file."""
    width, height = len(img[0]), len(img)
    colour_type = 6 if len(img[0][0]) == 4 else 2
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in img)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    return png


def write_png(img, path):
    with open(path, "wb") as f:
        f.write(png_bytes(img))


def scaled(img, size):
    """Nearest-neighbour scaling of a square picture."""
    n = len(img)
    return [[img[y * n // size][x * n // size] for x in range(size)] for y in range(size)]


def write_ico(img, path, sizes=(16, 32, 48, 64, 256)):
    """A Windows icon file whose pictures are PNG data, one per size."""
    pngs = [png_bytes(scaled(img, size)) for size in sizes]
    header = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    entries = b""
    for size, data in zip(sizes, pngs):
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(header + entries + b"".join(pngs))


def icon(size: int = 64):
    blue, white, orange = (36, 99, 180), (255, 255, 255), (245, 160, 40)
    img = [[(0, 0, 0, 0)] * size for _ in range(size)]
    r = 10
    for y in range(size):
        for x in range(size):
            cx = min(max(x, r), size - 1 - r)
            cy = min(max(y, r), size - 1 - r)
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                img[y][x] = blue + (255,)
    for row in range(4):  # the rows of a file list
        y0 = 14 + row * 10
        for y in range(y0, y0 + 5):
            for x in range(12, 36):
                img[y][x] = white + (255,)
    for y in range(20, 46):  # an arrow pointing right
        half = 13 - abs(y - 33)
        for x in range(40, 40 + max(0, half)):
            img[y][x] = orange + (255,)
    return img


if __name__ == "__main__":
    picture = icon()
    write_png(picture, "images/batch-rename.png")
    write_ico(picture, "images/batch-rename.ico")
    draw("QQ", (18, 110, 200), "images/qq.png")
    draw("WeChat", (30, 150, 60), "images/wx.png")
