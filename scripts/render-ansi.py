#!/usr/bin/python3
"""Renders terminal output with 24-bit ANSI colours (as `tavrel view --color=always` writes it)
to a PNG picture of a terminal window, for the README.

    build/native/tavrel view --color=always --lines 1:24 install/Samples/ApolloMissions-pipe.dsv \\
        | scripts/render-ansi.py --title "tavrel view ApolloMissions-pipe.dsv" docs/images/tavrel-view.png

Understands the SGR codes tavrel writes: 0 (reset), 1 (bold), 3 (italics), 38;2;R;G;B and
48;2;R;G;B. Needs the Debian packages python3-pil and fonts-dejavu-core (DejaVu Sans Mono).
"""
import argparse
import re
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FONTS = {
    (False, False): "DejaVuSansMono.ttf",
    (True, False): "DejaVuSansMono-Bold.ttf",
    (False, True): "DejaVuSansMono-Oblique.ttf",
    (True, True): "DejaVuSansMono-BoldOblique.ttf",
}
SGR = re.compile(r"\x1b\[([0-9;]*)m")

TERMINAL_BACK = (250, 250, 250)
TERMINAL_FORE = (40, 40, 40)
TITLE_BACK = (222, 224, 228)
TITLE_FORE = (60, 64, 72)


class Cell:
    __slots__ = ("char", "fore", "back", "bold", "italic")

    def __init__(self, char, fore, back, bold, italic):
        self.char, self.fore, self.back, self.bold, self.italic = char, fore, back, bold, italic


def parse(text):
    """Lines of cells from ANSI text."""
    lines = []
    fore, back, bold, italic = None, None, False, False
    for raw in text.split("\n"):
        cells = []
        pos = 0
        for match in SGR.finditer(raw):
            for ch in raw[pos:match.start()]:
                cells.append(Cell(ch, fore, back, bold, italic))
            pos = match.end()
            codes = [int(c) if c else 0 for c in match.group(1).split(";")]
            i = 0
            while i < len(codes):
                code = codes[i]
                if code == 0:
                    fore, back, bold, italic = None, None, False, False
                elif code == 1:
                    bold = True
                elif code == 3:
                    italic = True
                elif code in (38, 48) and i + 4 < len(codes) and codes[i + 1] == 2:
                    colour = tuple(codes[i + 2:i + 5])
                    if code == 38:
                        fore = colour
                    else:
                        back = colour
                    i += 4
                i += 1
        for ch in raw[pos:]:
            cells.append(Cell(ch, fore, back, bold, italic))
        lines.append(cells)
    while lines and not lines[-1]:
        lines.pop()
    return lines


# Control pictures (U+2400 + code) are missing from DejaVu Sans Mono: drawn as the control
# character's short name in small letters, the way editors show them.
CONTROL_NAMES = {0x1C: "FS", 0x1D: "GS", 0x1E: "RS", 0x1F: "US", 0x00: "NUL", 0x1B: "ESC"}


def control_name(char):
    code = ord(char) - 0x2400
    if 0 <= code < 0x20:
        return CONTROL_NAMES.get(code, "^" + chr(code + 64))
    return "DEL" if code == 0x21 else None


def render(lines, title, columns, size):
    fonts = {key: ImageFont.truetype(FONT_DIR + name, size) for key, name in FONTS.items()}
    regular = fonts[(False, False)]
    small = ImageFont.truetype(FONT_DIR + "DejaVuSansMono-Bold.ttf", max(6, size * 5 // 11))
    cell_w = round(regular.getlength("M"))
    ascent, descent = regular.getmetrics()
    cell_h = ascent + descent + 3
    width = min(columns, max((len(line) for line in lines), default=1))
    pad = 14
    title_h = cell_h + 14
    image = Image.new("RGB", (width * cell_w + 2 * pad, title_h + len(lines) * cell_h + 2 * pad), TERMINAL_BACK)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, image.width, title_h], fill=TITLE_BACK)
    for i, colour in enumerate([(236, 95, 87), (245, 190, 79), (98, 197, 84)]):
        x = pad + i * 22
        draw.ellipse([x, title_h // 2 - 6, x + 12, title_h // 2 + 6], fill=colour)
    title_font = ImageFont.truetype(FONT_DIR + "DejaVuSans.ttf", size - 1)
    title_w = draw.textlength(title, font=title_font)
    draw.text(((image.width - title_w) / 2, (title_h - size) / 2 - 1), title, font=title_font, fill=TITLE_FORE)
    for row, cells in enumerate(lines):
        y = title_h + pad + row * cell_h
        for col, cell in enumerate(cells[:width]):
            x = pad + col * cell_w
            if cell.back is not None:
                draw.rectangle([x, y, x + cell_w - 1, y + cell_h - 1], fill=cell.back)
            name = control_name(cell.char)
            if name:
                draw.rectangle([x + 1, y + 3, x + cell_w - 2, y + cell_h - 4], fill=(90, 90, 90))
                w = draw.textlength(name, font=small)
                draw.text((x + (cell_w - w) / 2, y + cell_h / 2 - size * 5 // 22 - 1), name, font=small,
                          fill=(250, 250, 250))
            elif cell.char != " ":
                draw.text((x, y + 1), cell.char, font=fonts[(cell.bold, cell.italic)],
                          fill=cell.fore or TERMINAL_FORE)
    return image


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("output", help="the PNG file to write")
    parser.add_argument("--input", help="ANSI text file (default: standard input)")
    parser.add_argument("--title", default="tavrel view", help="the window title")
    parser.add_argument("--columns", type=int, default=132, help="cut lines after this many columns")
    parser.add_argument("--size", type=int, default=15, help="font size in pixels")
    args = parser.parse_args()
    if args.input:
        with open(args.input, encoding="utf-8", errors="replace") as f:
            text = f.read()
    else:
        text = sys.stdin.buffer.read().decode("utf-8", errors="replace")  # binary input too
    render(parse(text), args.title, args.columns, args.size).save(args.output, optimize=True)


if __name__ == "__main__":
    main()
