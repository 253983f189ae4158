#!/usr/bin/env python3
"""Draws the icons of the viewer panel's small buttons into resources/*.ico.

Each icon holds 16, 20, 24 and 32 pixel images (32-bit, with alpha), drawn from the same
shapes with 4x4 supersampling, so the buttons stay crisp at 100 %, 125 %, 150 % and 200 %.
Run it from anywhere; it writes next to itself. Standard library only.
"""
import math
import os
import struct

SIZES = (16, 20, 24, 32)
SUPER = 4


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def segment(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


# Shapes are given in a 16 x 16 unit square; each layer is (shape, (r, g, b)), painted in order.
INK = (60, 64, 72)
PAPER = (252, 252, 250)
BLUE = (38, 110, 200)


def document(x0, y0, x1, y1, fold):
    return polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])


def samples_icon():
    layers = [(document(5, 1, 15, 13, 3), (150, 172, 205)),
              (document(5.9, 1.9, 14.1, 12.1, 2.6), PAPER),
              (document(1, 3, 11, 15, 3), BLUE),
              (document(1.9, 3.9, 10.1, 14.1, 2.6), PAPER)]
    for row, colour in zip((7, 9.5, 12), ((220, 80, 60), (60, 160, 90), (230, 160, 30))):
        layers.append((rect(3.5, row - 0.6, 8.5, row + 0.6), colour))
    return layers


def file_types_icon():
    layers = [(rounded_rect(0.5, 2, 15.5, 14, 1.2), INK),
              (rect(1.5, 3, 14.5, 13), PAPER),
              (rect(1.5, 3, 14.5, 5.5), BLUE)]
    for x in (5.8, 10.2):
        layers.append((rect(x - 0.45, 5.5, x + 0.45, 13), INK))
    for y in (8, 10.5):
        layers.append((rect(1.5, y - 0.4, 14.5, y + 0.4), (160, 165, 175)))
    # a pencil across the corner
    layers.append((segment(8.5, 15, 15, 8.5, 3.2), (250, 250, 250)))
    layers.append((segment(9.2, 14.3, 14.3, 9.2, 2.0), (235, 150, 40)))
    layers.append((polygon([(7.2, 15.6), (8.2, 12.9), (9.9, 14.6)]), INK))
    return layers


def themes_icon():
    palette = polygon([(8 + 7.2 * math.cos(a), 8 + 6.6 * math.sin(a))
                       for a in [i * math.pi / 24 for i in range(48)]])
    layers = [(palette, (150, 110, 60)),
              (polygon([(8 + 6.3 * math.cos(a), 8 + 5.7 * math.sin(a))
                        for a in [i * math.pi / 24 for i in range(48)]]), (246, 226, 190)),
              (circle(10.5, 10.4, 1.7), (150, 110, 60)),
              (circle(10.5, 10.4, 1.0), (255, 255, 255))]
    for (x, y), colour in zip(((4.6, 7.4), (7.0, 4.4), (10.6, 4.8), (12.4, 7.6), (6.0, 11.0)),
                              ((220, 50, 50), (240, 180, 20), (40, 170, 80), (40, 110, 220),
                               (150, 60, 190))):
        layers.append((circle(x, y, 1.45), colour))
    return layers


def ini_files_icon():
    layers = [(document(2, 0.5, 12, 13, 3), INK),
              (document(2.9, 1.4, 11.1, 12.1, 2.6), PAPER)]
    for y in (5, 7.2, 9.4):
        layers.append((rect(4.5, y - 0.5, 9.5, y + 0.5), (120, 128, 140)))
    # a small gear at the bottom right
    teeth = []
    for i in range(16):
        a = i * math.pi / 8
        r = 4.2 if i % 2 == 0 else 3.2
        teeth.append((11.5 + r * math.cos(a + math.pi / 16), 11.5 + r * math.sin(a + math.pi / 16)))
    layers.append((polygon(teeth), (90, 100, 115)))
    layers.append((circle(11.5, 11.5, 1.3), PAPER))
    return layers


def about_icon():
    layers = [(rounded_rect(1, 1, 15, 15, 3), BLUE),
              (rect(4, 4, 12, 6.2), (255, 255, 255)),
              (rect(6.9, 4, 9.1, 12.5), (255, 255, 255)),
              (rect(9.6, 10.3, 12, 12.5), (250, 200, 60))]
    return layers


def render(layers, size):
    pixels = []
    scale = 16.0 / size
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SUPER):
                for sx in range(SUPER):
                    x = (px + (sx + 0.5) / SUPER) * scale
                    y = (py + (sy + 0.5) / SUPER) * scale
                    colour = None
                    for shape, c in layers:
                        if shape(x, y):
                            colour = c
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            n = SUPER * SUPER
            if a:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    return pixels


def ico_image(pixels):
    size = len(pixels)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def write_ico(path, layers):
    images = [ico_image(render(layers, size)) for size in SIZES]
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(path, 'wb') as f:
        f.write(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, layers in (('panel-samples', samples_icon()), ('panel-file-types', file_types_icon()),
                         ('panel-themes', themes_icon()), ('panel-ini-files', ini_files_icon()),
                         ('panel-about', about_icon())):
        write_ico(os.path.join(here, name + '.ico'), layers)


if __name__ == '__main__':
    main()
