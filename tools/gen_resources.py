#!/usr/bin/env python3
"""Turns the library's text pixel maps (resources/images/*.txt) into .bmp, .ico and .cur files and
writes the resource-script fragment that lists them.

Usage: gen_resources.py OUTPUT_DIR MAP_FILE...

A map file holds blocks separated by blank lines. A block starts with a header line

    KIND ID FILE WxH [at X,Y] [ground C] [hotspot X,Y] [from ID OP...]

KIND is bitmap, icon or cursor; ID a number or a resource name; FILE the output file's stem;
WxH the image size. The rows that follow are the pixels, one character each (see PALETTE); with
"at X,Y" they are a smaller map placed at X,Y on a canvas that is transparent (icons, cursors) or
filled with the ground character (bitmaps). "from ID" starts from an earlier image of the same kind
and applies each OP in turn: "mirror-x N" (x becomes N - x) or "transpose" (x and y swap); such a
block has no rows. Anything after '#' is a comment.

Bitmaps are written with 16 colours, icons with 16 colours and a transparency mask, cursors in
black and white with a mask.
"""
import re
import struct
import sys
from pathlib import Path

# The sixteen standard colours, in their usual palette order, and the character for each.
PALETTE = [
    ("K", (0, 0, 0)), ("r", (128, 0, 0)), ("g", (0, 128, 0)), ("y", (128, 128, 0)),
    ("b", (0, 0, 128)), ("m", (128, 0, 128)), ("c", (0, 128, 128)), ("L", (192, 192, 192)),
    ("D", (128, 128, 128)), ("R", (255, 0, 0)), ("G", (0, 255, 0)), ("Y", (255, 255, 0)),
    ("B", (0, 0, 255)), ("M", (255, 0, 255)), ("C", (0, 255, 255)), ("W", (255, 255, 255)),
]
INDEX = {ch: i for i, (ch, _) in enumerate(PALETTE)}
TRANSPARENT = "."
INVERTED = "~"  # cursors only: the screen shows through inverted
ALLOWED = {
    "bitmap": set(INDEX),
    "icon": set(INDEX) | {TRANSPARENT},
    "cursor": {"K", "W", TRANSPARENT, INVERTED},
}
RESOURCE_TYPE = {"bitmap": "BITMAP", "icon": "ICON", "cursor": "CURSOR"}
EXTENSION = {"bitmap": ".bmp", "icon": ".ico", "cursor": ".cur"}


class MapError(Exception):
    pass


class Image:
    def __init__(self, kind, ident, stem, width, height, where):
        self.kind, self.ident, self.stem = kind, ident, stem
        self.width, self.height, self.where = width, height, where
        self.hotspot = None
        self.pixels = None  # list of rows, each a list of characters


def parse_pair(text, sep, where):
    try:
        a, b = text.split(sep)
        return int(a), int(b)
    except ValueError:
        raise MapError(f"{where}: '{text}' is not two numbers separated by '{sep}'")


def parse_header(words, where):
    if len(words) < 4 or words[0] not in ALLOWED:
        raise MapError(f"{where}: expected 'KIND ID FILE WxH ...'")
    image = Image(words[0], words[1], words[2], *parse_pair(words[3], "x", where), where)
    if not (image.ident.isdigit() or re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", image.ident)):
        raise MapError(f"{where}: '{image.ident}' is neither a number nor a plain name")
    options = {"at": (0, 0), "ground": None, "from": None, "ops": []}
    rest = words[4:]
    i = 0
    while i < len(rest):
        word = rest[i]
        if word in ("at", "hotspot") and i + 1 < len(rest):
            value = parse_pair(rest[i + 1], ",", where)
            if word == "at":
                options["at"] = value
            else:
                image.hotspot = value
            i += 2
        elif word == "ground" and i + 1 < len(rest):
            options["ground"] = rest[i + 1]
            i += 2
        elif word == "from" and i + 1 < len(rest):
            options["from"] = rest[i + 1]
            i += 2
        elif word == "mirror-x" and i + 1 < len(rest):
            options["ops"].append(("mirror-x", int(rest[i + 1])))
            i += 2
        elif word == "transpose":
            options["ops"].append(("transpose", None))
            i += 1
        else:
            raise MapError(f"{where}: unknown option '{word}'")
    return image, options


def blank_canvas(image, ground):
    if image.kind == "bitmap":
        if ground is None:
            return None
        fill = ground
    else:
        fill = TRANSPARENT
    return [[fill] * image.width for _ in range(image.height)]


def place_rows(image, options, rows):
    canvas = blank_canvas(image, options["ground"])
    x0, y0 = options["at"]
    if canvas is None:
        if (x0, y0) != (0, 0) or len(rows) != image.height or any(len(r) != image.width for r in rows):
            raise MapError(f"{image.where}: a bitmap without 'ground' needs exactly {image.width}x{image.height} pixels")
        canvas = [[None] * image.width for _ in range(image.height)]
    widths = {len(r) for r in rows}
    if len(widths) != 1:
        raise MapError(f"{image.where}: rows of different lengths")
    if x0 + widths.pop() > image.width or y0 + len(rows) > image.height:
        raise MapError(f"{image.where}: the rows do not fit in {image.width}x{image.height} at {x0},{y0}")
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch not in ALLOWED[image.kind]:
                raise MapError(f"{image.where}: '{ch}' is not a {image.kind} pixel")
            canvas[y0 + dy][x0 + dx] = ch
    return canvas


def derive(image, base, ops):
    if base.kind != image.kind:
        raise MapError(f"{image.where}: 'from' names a {base.kind}, not a {image.kind}")
    empty = TRANSPARENT if image.kind != "bitmap" else None
    pixels = [row[:] for row in base.pixels]
    for op, arg in ops:
        height, width = len(pixels), len(pixels[0])
        if op == "transpose":
            pixels = [[pixels[y][x] for y in range(height)] for x in range(width)]
        else:  # mirror-x: column x moves to arg - x; columns that fall outside are lost
            if empty is None:
                raise MapError(f"{image.where}: mirror-x needs a transparent canvas")
            moved = [[empty] * width for _ in range(height)]
            for y in range(height):
                for x in range(width):
                    if pixels[y][x] != empty:
                        nx = arg - x
                        if not 0 <= nx < width:
                            raise MapError(f"{image.where}: mirror-x {arg} moves a pixel out of the image")
                        moved[y][nx] = pixels[y][x]
            pixels = moved
    if (len(pixels[0]), len(pixels)) != (image.width, image.height):
        raise MapError(f"{image.where}: the derived image is {len(pixels[0])}x{len(pixels)}")
    return pixels


def parse_file(path, images):
    blocks, current = [], None
    for number, raw in enumerate(Path(path).read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            current = None
            continue
        if current is None:
            current = (f"{path}:{number}", line.split(), [])
            blocks.append(current)
        else:
            current[2].append(line)
    for where, words, rows in blocks:
        image, options = parse_header(words, where)
        key = (image.kind, image.ident.upper())
        if key in images:
            raise MapError(f"{where}: {image.kind} {image.ident} is defined twice")
        if options["from"] is not None:
            base = images.get((image.kind, options["from"].upper()))
            if base is None or rows:
                raise MapError(f"{where}: 'from' needs an earlier {image.kind} and no rows")
            image.pixels = derive(image, base, options["ops"])
            if image.hotspot is None:
                image.hotspot = base.hotspot
        else:
            if not rows:
                raise MapError(f"{where}: no pixel rows")
            image.pixels = place_rows(image, options, rows)
        if image.kind == "cursor" and image.hotspot is None:
            raise MapError(f"{where}: a cursor needs a hotspot")
        images[key] = image


def packed_rows(pixels, bits, value):
    """Bottom-up rows of `bits`-bit values, each padded to a multiple of four bytes."""
    out = bytearray()
    per_byte = 8 // bits
    for row in reversed(pixels):
        line = bytearray()
        for start in range(0, len(row), per_byte):
            byte = 0
            for k, ch in enumerate(row[start:start + per_byte]):
                byte |= value(ch) << (8 - bits * (k + 1))
            line.append(byte)
        while len(line) % 4:
            line.append(0)
        out += line
    return bytes(out)


def info_header(width, height, bits, image_size, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 0, 0, colours, 0)


def palette_bytes(colours):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)


def bitmap_file(image):
    bits = packed_rows(image.pixels, 4, lambda ch: INDEX[ch])
    dib = info_header(image.width, image.height, 4, len(bits), 16) + palette_bytes(c for _, c in PALETTE) + bits
    offset = 14 + 40 + 16 * 4
    return struct.pack("<2sIHHI", b"BM", 14 + len(dib), 0, 0, offset) + dib


def mask_rows(image):
    return packed_rows(image.pixels, 1, lambda ch: 1 if ch in (TRANSPARENT, INVERTED) else 0)


def icon_file(image):
    xor = packed_rows(image.pixels, 4, lambda ch: 0 if ch == TRANSPARENT else INDEX[ch])
    data = info_header(image.width, 2 * image.height, 4, len(xor) + len(mask_rows(image)), 16)
    data += palette_bytes(c for _, c in PALETTE) + xor + mask_rows(image)
    entry = struct.pack("<BBBBHHII", image.width % 256, image.height % 256, 16, 0, 1, 4, len(data), 22)
    return struct.pack("<HHH", 0, 1, 1) + entry + data


def cursor_file(image):
    # Black: mask 0, colour 0. White: mask 0, colour 1. Transparent: mask 1, colour 0. Inverted: both 1.
    xor = packed_rows(image.pixels, 1, lambda ch: 1 if ch in ("W", INVERTED) else 0)
    data = info_header(image.width, 2 * image.height, 1, len(xor) + len(mask_rows(image)), 2)
    data += palette_bytes([(0, 0, 0), (255, 255, 255)]) + xor + mask_rows(image)
    hx, hy = image.hotspot
    if not (0 <= hx < image.width and 0 <= hy < image.height):
        raise MapError(f"{image.where}: the hotspot lies outside the cursor")
    entry = struct.pack("<BBBBHHII", image.width % 256, image.height % 256, 0, 0, hx, hy, len(data), 22)
    return struct.pack("<HHH", 0, 2, 1) + entry + data


WRITERS = {"bitmap": bitmap_file, "icon": icon_file, "cursor": cursor_file}


def resource_line(image, path):
    # Names stay bare: the resource compiler joins a quoted name to the file name on the line above.
    return f'{image.ident} {RESOURCE_TYPE[image.kind]} "{path.as_posix()}"\n'


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir = Path(argv[1]).resolve()
    out_dir.mkdir(parents=True, exist_ok=True)
    images = {}
    try:
        for path in argv[2:]:
            parse_file(path, images)
        script = ["// Generated by tools/gen_resources.py from resources/images; do not edit.\n"]
        for image in images.values():
            path = out_dir / (image.stem + EXTENSION[image.kind])
            path.write_bytes(WRITERS[image.kind](image))
            script.append(resource_line(image, path))
    except MapError as error:
        print(f"gen_resources: {error}", file=sys.stderr)
        return 1
    (out_dir / "tarn_images.rc").write_text("".join(script))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
