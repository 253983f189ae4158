#!/usr/bin/env python3
"""Draws the plug-in's own bitmaps and icons into resources/images/.

Everything is drawn here from simple shapes, per pixel size, so that each size is laid out
on whole pixels (crisp at 100% and at 200%). No imaging library is needed: the BMP and ICO
files are written directly. Run it again after changing a drawing; the outputs are kept in
the repository so that the build does not need Python.

The glyph of the plug-in is a small table: a frame with three rows of field bars in three
colours, the delimiter gaps between them.
"""
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")

# Colours as (r, g, b, a)
BLUE = (0x1E, 0x6F, 0xD9, 255)
ORANGE = (0xE8, 0x7A, 0x12, 255)
GREEN = (0x2E, 0x9E, 0x4A, 255)
RED = (0xC8, 0x2A, 0x2A, 255)
FRAME = (0x4A, 0x4A, 0x4A, 255)
PAPER = (0xFF, 0xFF, 0xFF, 255)
FLUENT_LIGHT = (0x24, 0x24, 0x24, 255)  # strokes on a light tool bar
FLUENT_DARK = (0xE6, 0xE6, 0xE6, 255)  # strokes on a dark tool bar
FACE = (192, 192, 192, 255)  # mapped to the button face when loaded with LR_LOADMAP3DCOLORS
TRANSPARENT = (0, 0, 0, 0)


class Canvas:
    def __init__(self, size, fill=TRANSPARENT):
        self.size = size
        self.px = [[fill for _ in range(size)] for _ in range(size)]

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the pixels x0 <= x < x1, y0 <= y < y1."""
        for y in range(max(0, y0), min(self.size, y1)):
            for x in range(max(0, x0), min(self.size, x1)):
                self.px[y][x] = colour

    def frame(self, x0, y0, x1, y1, width, colour):
        self.rect(x0, y0, x1, y0 + width, colour)
        self.rect(x0, y1 - width, x1, y1, colour)
        self.rect(x0, y0, x0 + width, y1, colour)
        self.rect(x1 - width, y0, x1, y1, colour)

    def blend(self, x, y, colour, coverage):
        if coverage <= 0 or not (0 <= x < self.size and 0 <= y < self.size):
            return
        r, g, b, a = colour
        a = a * min(1.0, coverage)
        br, bg, bb, ba = self.px[y][x]
        out_a = a + ba * (1 - a / 255)
        if out_a <= 0:
            return
        mix = lambda c, bc: (c * a + bc * ba * (1 - a / 255)) / out_a
        self.px[y][x] = (round(mix(r, br)), round(mix(g, bg)), round(mix(b, bb)), round(out_a))

    def shape(self, inside, colour, samples=4, hard=False):
        """Fills where inside(x, y) holds (coordinates in pixels), with supersampling; hard
        edges keep a pixel when at least half of it is covered."""
        n = samples
        for py in range(self.size):
            for px in range(self.size):
                hits = sum(
                    1 for sy in range(n) for sx in range(n) if inside(px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                )
                coverage = hits / (n * n)
                if hard:
                    if coverage >= 0.5:
                        self.px[py][px] = colour
                else:
                    self.blend(px, py, colour, coverage)


def unit(size):
    """One stroke unit: 1 pixel per 16 pixels of size, at least 1."""
    return max(1, round(size / 16))


# The table glyph on a design grid: frame, then three rows of three field bars with
# one-cell delimiter gaps. Rectangles are (x0, y0, x1, y1) in grid cells. The 14-cell grid
# is the tab icon's (14 x 14 in use, 28 x 28 at 200%), the 16-cell grid the tool bar's.
TABLE_GRIDS = {
    14: {"frame": (0, 1, 14, 13), "stroke": 1, "rows": ((3, 5), (6, 8), (9, 11)),
         "columns": ((2, 5), (6, 8), (9, 12))},
    16: {"frame": (0, 2, 16, 14), "stroke": 1, "rows": ((4, 6), (7, 9), (10, 12)),
         "columns": ((2, 6), (7, 9), (10, 14))},
}


def grid_for(size):
    return 14 if size % 14 == 0 else 16


def draw_table(size, frame_colour, paper, bars):
    """The table glyph on a transparent square; bars are the three field colours (one
    colour for the monochrome Fluent sets). Grid cells map to whole pixels, so the 200%
    drawing is the 100% one with every pixel doubled."""
    c = Canvas(size)
    grid = grid_for(size)
    layout = TABLE_GRIDS[grid]
    at = lambda v: int(v * size / grid + 0.5)
    fx0, fy0, fx1, fy1 = (at(v) for v in layout["frame"])
    stroke = max(1, at(layout["stroke"]))
    if paper:
        c.rect(fx0, fy0, fx1, fy1, paper)
    c.frame(fx0, fy0, fx1, fy1, stroke, frame_colour)
    for row, (y0, y1) in enumerate(layout["rows"]):
        for col, (x0, x1) in enumerate(layout["columns"]):
            colour = bars[(row + col) % len(bars)]
            c.rect(at(x0), at(y0), at(x1), max(at(y1), at(y0) + 1), colour)
    return c


def draw_arrow(size, up):
    c = Canvas(size, FACE)
    s = size
    half = s / 2
    top, bottom = s * 0.28, s * 0.72

    def inside(x, y):
        if not (top <= y <= bottom):
            return False
        t = (y - top) / (bottom - top) if up else (bottom - y) / (bottom - top)
        return abs(x - half) <= t * (s * 0.36)

    c.shape(inside, FRAME, samples=4, hard=True)
    return c


def draw_sign(size, plus):
    """The line-item buttons of Data Extraction: a green plus inserts, a red minus deletes."""
    c = Canvas(size, FACE)
    u = unit(size)
    bar = 2 * u
    lo, hi = round(size * 0.22), round(size * 0.78)
    mid = size // 2 - u
    colour = GREEN if plus else RED
    c.rect(lo, mid, hi, mid + bar, colour)
    if plus:
        c.rect(mid, lo, mid + bar, hi, colour)
    return c


def draw_info(size):
    c = Canvas(size, FACE)
    s = size
    r = s * 0.46
    cx = cy = s / 2
    c.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, BLUE, hard=True)
    u = unit(size)
    stem_w = 2 * u
    sx = size // 2 - u
    c.rect(sx, round(s * 0.42), sx + stem_w, round(s * 0.78), PAPER)
    c.rect(sx, round(s * 0.22), sx + stem_w, round(s * 0.22) + stem_w, PAPER)
    return c


def write_bmp(path, canvas):
    """24-bit bottom-up BMP; transparent pixels become the button face."""
    s = canvas.size
    row_bytes = (s * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(s)):
        row = bytearray()
        for x in range(s):
            r, g, b, a = canvas.px[y][x]
            fr, fg, fb, _ = FACE
            k = a / 255
            row += bytes((round(b * k + fb * (1 - k)), round(g * k + fg * (1 - k)), round(r * k + fr * (1 - k))))
        row += b"\0" * (row_bytes - len(row))
        pixels += row
    header = struct.pack("<IiiHHIIiiII", 40, s, s, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    with open(path, "wb") as f:
        f.write(file_header + header + pixels)


def write_strip_bmp(path, canvas):
    write_bmp(path, canvas)


def icon_image(canvas):
    """One ICO entry: a 32-bit BITMAPINFOHEADER image with its AND mask."""
    s = canvas.size
    xor = bytearray()
    for y in reversed(range(s)):
        for x in range(s):
            r, g, b, a = canvas.px[y][x]
            xor += bytes((b, g, r, a))
    mask_row = ((s + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(s)):
        bits = bytearray(mask_row)
        for x in range(s):
            if canvas.px[y][x][3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, s, s * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def write_ico(path, canvases):
    images = [icon_image(c) for c in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, data in zip(canvases, images):
        s = c.size
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


def write_preview_png(path, canvases, zoom=8, backdrop=(255, 255, 255)):
    """The canvases side by side, each pixel drawn zoom x zoom, on a backdrop: for looking
    at the drawings, not for the build."""
    width = sum(c.size * zoom + zoom for c in canvases) + zoom
    height = max(c.size for c in canvases) * zoom + 2 * zoom
    rows = [[backdrop] * width for _ in range(height)]
    x0 = zoom
    for c in canvases:
        for y in range(c.size):
            for x in range(c.size):
                r, g, b, a = c.px[y][x]
                k = a / 255
                colour = tuple(round(v * k + bv * (1 - k)) for v, bv in zip((r, g, b), backdrop))
                for dy in range(zoom):
                    row = rows[zoom + y * zoom + dy]
                    for dx in range(zoom):
                        row[x0 + x * zoom + dx] = colour
        x0 += c.size * zoom + zoom
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def preview(folder):
    os.makedirs(folder, exist_ok=True)
    colours = (BLUE, ORANGE, GREEN)
    sizes = (14, 28, 16, 20, 24, 32)
    write_preview_png(os.path.join(folder, "standard.png"), [draw_table(s, FRAME, PAPER, colours) for s in sizes])
    write_preview_png(os.path.join(folder, "fluent-light.png"),
                      [draw_table(s, FLUENT_LIGHT, None, (FLUENT_LIGHT,)) for s in sizes])
    write_preview_png(os.path.join(folder, "fluent-dark.png"),
                      [draw_table(s, FLUENT_DARK, None, (FLUENT_DARK,)) for s in sizes], backdrop=(32, 32, 32))
    write_preview_png(os.path.join(folder, "buttons.png"),
                      [draw_info(16), draw_info(32), draw_arrow(16, True), draw_arrow(32, True),
                       draw_arrow(16, False), draw_arrow(32, False)])


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        preview(sys.argv[2])
        return 0
    os.makedirs(OUT, exist_ok=True)
    colours = (BLUE, ORANGE, GREEN)
    tab_sizes = (14, 16, 20, 28, 32)  # 14 and 28 are the sizes in use
    bar_sizes = (16, 20, 24, 32, 40, 48)
    write_ico(os.path.join(OUT, "tab-standard.ico"), [draw_table(s, FRAME, PAPER, colours) for s in tab_sizes])
    write_ico(os.path.join(OUT, "tab-fluent-light.ico"),
              [draw_table(s, FLUENT_LIGHT, None, (FLUENT_LIGHT,)) for s in tab_sizes])
    write_ico(os.path.join(OUT, "tab-fluent-dark.ico"),
              [draw_table(s, FLUENT_DARK, None, (FLUENT_DARK,)) for s in tab_sizes])
    write_ico(os.path.join(OUT, "toolbar-light.ico"),
              [draw_table(s, FLUENT_LIGHT, None, (FLUENT_LIGHT,)) for s in bar_sizes])
    write_ico(os.path.join(OUT, "toolbar-dark.ico"),
              [draw_table(s, FLUENT_DARK, None, (FLUENT_DARK,)) for s in bar_sizes])
    write_bmp(os.path.join(OUT, "toolbar.bmp"), draw_table(16, FRAME, PAPER, colours))
    write_bmp(os.path.join(OUT, "info.bmp"), draw_info(16))
    write_bmp(os.path.join(OUT, "info-200.bmp"), draw_info(32))
    write_bmp(os.path.join(OUT, "move-up.bmp"), draw_arrow(16, True))
    write_bmp(os.path.join(OUT, "move-down.bmp"), draw_arrow(16, False))
    write_bmp(os.path.join(OUT, "move-up-200.bmp"), draw_arrow(32, True))
    write_bmp(os.path.join(OUT, "move-down-200.bmp"), draw_arrow(32, False))
    write_bmp(os.path.join(OUT, "row-insert.bmp"), draw_sign(16, True))
    write_bmp(os.path.join(OUT, "row-delete.bmp"), draw_sign(16, False))
    write_bmp(os.path.join(OUT, "row-insert-200.bmp"), draw_sign(32, True))
    write_bmp(os.path.join(OUT, "row-delete-200.bmp"), draw_sign(32, False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
