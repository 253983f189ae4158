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

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")

# Colours as (r, g, b, a)
BLUE = (0x1E, 0x6F, 0xD9, 255)
ORANGE = (0xE8, 0x7A, 0x12, 255)
GREEN = (0x2E, 0x9E, 0x4A, 255)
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


def draw_table(size, frame_colour, paper, bars):
    """The table glyph on a transparent square; bars are the three field colours."""
    c = Canvas(size)
    u = unit(size)
    inset = 0 if size < 20 else u
    x0, y0, x1, y1 = inset, inset + u, size - inset, size - inset - u
    if paper:
        c.rect(x0, y0, x1, y1, paper)
    c.frame(x0, y0, x1, y1, u, frame_colour)
    # Three rows of bars inside the frame, separated by one-unit gaps.
    inner_x0, inner_x1 = x0 + 2 * u, x1 - 2 * u
    inner_y0, inner_y1 = y0 + 2 * u, y1 - 2 * u
    height = inner_y1 - inner_y0
    bar = max(1, (height - 2 * u) // 3)
    spare = height - 3 * bar - 2 * u
    widths = (3, 2, 3)
    width = inner_x1 - inner_x0 - 2 * u
    cuts = [inner_x0]
    total = sum(widths)
    acc = 0
    for w in widths[:-1]:
        acc += w
        cuts.append(inner_x0 + round(width * acc / total) + len(cuts) * u)
    ends = [cuts[1] - u, cuts[2] - u, inner_x1]
    for row in range(3):
        top = inner_y0 + spare // 2 + row * (bar + u)
        for col in range(3):
            colour = bars[(row + col) % 3] if len(bars) == 3 else bars[0]
            c.rect(cuts[col], top, ends[col], top + bar, colour)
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


def draw_info(size):
    c = Canvas(size, FACE)
    s = size
    r = s * 0.46
    cx = cy = s / 2
    c.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, BLUE)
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


def main():
    os.makedirs(OUT, exist_ok=True)
    colours = (BLUE, ORANGE, GREEN)
    tab_sizes = (14, 16, 20, 28, 32)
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
    return 0


if __name__ == "__main__":
    sys.exit(main())
