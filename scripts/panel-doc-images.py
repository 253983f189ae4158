#!/usr/bin/env python3
"""Makes the documentation images of the viewer panel from screenshots of the real Notepad++.

Reads two screenshots of the whole screen (1600x1000) taken in Notepad++ 8.9.7 under Wine
with the release zip installed (../shared/notepad++/prepare), its main window moved to
0,0 and sized 1000x800:
  build/screens/docs-folding.png  GeoRegions-comma.dsv, lines 6, 13 and 29 folded
  build/screens/docs-jump.png     ApolloMissions-pipe.dsv, panel shown, Jump to Field open
and three screenshots of the main window (1024x700) that scripts/npp-tests saves: the Apollo
sample coloured beside the panel, and the bank statement sample's invalid amount marked and
explained in the cursor data, light and dark:
  build/screens/npp-coloured.png,
  build/screens/npp-invalid-amount.png, build/screens/npp-dark-invalid-amount.png
and, taken whole, the Fold Structures Editor on the bank statement, Define Field Types with a
new field type and Data Extraction with two items that scripts/wine-tests saves:
  build/screens/fold-structures-editor-bai2.png, build/screens/field-types.png,
  build/screens/data-extraction.png
cuts out what each page shows (a readable slice of coloured text, the docked panel, the
dialog without its title bar), and writes compressed PNGs at their natural size to
install/docs/images/ (the installed help pages) and docs/images/ (the README). Standard
library only: the screenshots are PNGs of stored deflate blocks, which zlib reads.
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


def crop(rows, left, top, right, bottom):
    return [row[left * 3:right * 3] for row in rows[top:bottom]]


def text_and_panel(rows):
    """The left part of the text beside the whole docked panel (its caption included)."""
    text = crop(rows, 0, 62, 560, 677)
    panel = crop(rows, 818, 62, 1024, 677)
    return [a + b for a, b in zip(text, panel)]


def marks_and_panel(rows):
    """The sample's lines beside the panel's upper part, down to the cursor data."""
    text = crop(rows, 0, 62, 470, 450)
    panel = crop(rows, 818, 62, 1024, 450)
    return [a + b for a, b in zip(text, panel)]


def main():
    help_pages = [os.path.join(REPO, 'install', 'docs', 'images')]
    outputs = help_pages + [os.path.join(REPO, 'docs', 'images')]
    jobs = [('npp-coloured.png', 'panel.png', text_and_panel, outputs),
            ('docs-folding.png', 'folding.png', lambda rows: crop(rows, 0, 62, 790, 470), outputs),
            ('docs-jump.png', 'jump-to-field.png', lambda rows: crop(rows, 313, 331, 688, 527), outputs),
            ('npp-invalid-amount.png', 'validation-marks.png', marks_and_panel, help_pages),
            ('npp-dark-invalid-amount.png', 'validation-marks-dark.png', marks_and_panel, help_pages),
            ('fold-structures-editor-bai2.png', 'fold-structures-editor.png', lambda rows: rows, help_pages),
            ('field-types.png', 'field-types.png', lambda rows: rows, help_pages),
            ('data-extraction.png', 'data-extraction.png', lambda rows: rows, outputs)]
    for source, target, cut, folders in jobs:
        path = os.path.join(SCREENS, source)
        if not os.path.exists(path):
            print('missing', path, file=sys.stderr)
            continue
        _, _, rows = read_png(path)
        rows = cut(rows)
        for folder in folders:
            write_png(os.path.join(folder, target), rows)
        print('wrote', target, len(rows[0]) // 3, 'x', len(rows))


if __name__ == '__main__':
    main()
