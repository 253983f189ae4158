#!/usr/bin/env python3
"""Makes the documentation images of the viewer panel from the Wine suite's screenshots.

Reads build/screens/*.png (written by the Wine tests of the panel and of Jump to Field),
keeps the main view and the docked panel of each host screenshot side by side, and writes
compressed PNGs to install/docs/images/ (the installed help pages) and docs/images/ (the
README). Standard library only: the screenshots are PNGs of stored deflate blocks, which
zlib reads.
"""
import os
import struct
import sys
import zlib

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREENS = os.path.join(REPO, 'build', 'screens')


def read_png(path):
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, idat, width, height = 8, b'', 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour == 2, 'RGB screenshots only'
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - 3] if x >= 3 else 0
            up = previous[x]
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                corner = previous[x - 3] if x >= 3 else 0
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0]) // 3
    raw = b''.join(b'\x00' + row for row in rows)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(png)


def view_and_panel(rows, view_width=600, dock_width=400, height=None):
    """The left part of the main view beside the dock container on the right."""
    width = len(rows[0]) // 3
    height = height or len(rows)
    return [row[:view_width * 3] + row[(width - dock_width) * 3:] for row in rows[:height]]


def main():
    outputs = [os.path.join(REPO, 'install', 'docs', 'images'), os.path.join(REPO, 'docs', 'images')]
    jobs = [('panel-ApolloMissions-pipe.png', 'panel.png', True),
            ('panel-folded.png', 'folding.png', True),
            ('panel-GeoRegions-comma.png', 'panel-geo-regions.png', True),
            ('panel-Linaeus-pipe.png', 'panel-linnaeus.png', True),
            ('panel-PlanetsMoons-pipe.png', 'panel-planets.png', True),
            ('jump-to-field.png', 'jump-to-field.png', False)]
    for source, target, crop in jobs:
        path = os.path.join(SCREENS, source)
        if not os.path.exists(path):
            print('missing', path, file=sys.stderr)
            continue
        _, _, rows = read_png(path)
        if crop:
            rows = view_and_panel(rows)
        for folder in outputs:
            write_png(os.path.join(folder, target), rows)
        print('wrote', target)


if __name__ == '__main__':
    main()
