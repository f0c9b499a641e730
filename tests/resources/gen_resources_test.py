#!/usr/bin/env python3
"""The image generator (tools/gen_resources.py): the bytes it writes for a bitmap, an icon and a
cursor, the derived images, and the maps it refuses, each with the file and line at fault."""
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

GENERATOR = Path(__file__).resolve().parents[2] / "tools" / "gen_resources.py"


def run(map_text):
    """Runs the generator on one map file; returns (exit code, stderr, output directory)."""
    work = Path(tempfile.mkdtemp())
    source = work / "maps.txt"
    source.write_text(map_text)
    done = subprocess.run([sys.executable, str(GENERATOR), str(work / "out"), str(source)],
                          capture_output=True, text=True)
    return done.returncode, done.stderr, work / "out"


class Writes(unittest.TestCase):
    def test_bitmap_is_sixteen_colours_bottom_up_with_padded_rows(self):
        code, err, out = run("bitmap 7 tiny 3x2\n  KLW\n  DRK\n")
        self.assertEqual(code, 0, err)
        data = (out / "tiny.bmp").read_bytes()
        self.assertEqual(data[:2], b"BM")
        self.assertEqual(struct.unpack_from("<I", data, 2)[0], len(data))
        offset = struct.unpack_from("<I", data, 10)[0]
        size, width, height, planes, bits = struct.unpack_from("<IiiHH", data, 14)
        self.assertEqual((size, width, height, planes, bits), (40, 3, 2, 1, 4))
        # Palette: index 7 light grey, 8 dark grey, 15 white (blue, green, red, 0).
        palette = data[54:54 + 64]
        self.assertEqual(palette[7 * 4:7 * 4 + 3], bytes((192, 192, 192)))
        self.assertEqual(palette[8 * 4:8 * 4 + 3], bytes((128, 128, 128)))
        self.assertEqual(palette[15 * 4:15 * 4 + 3], bytes((255, 255, 255)))
        # Bottom row first: D R K -> 8 9 0; then K L W -> 0 7 15; each row padded to four bytes.
        self.assertEqual(data[offset:], bytes((0x89, 0x00, 0, 0, 0x07, 0xF0, 0, 0)))

    def test_icon_masks_transparent_pixels_and_places_a_small_map(self):
        code, err, out = run("icon 3 corner 32x32 at 1,0\n  K.\n")
        self.assertEqual(code, 0, err)
        data = (out / "corner.ico").read_bytes()
        self.assertEqual(struct.unpack_from("<HHH", data, 0), (0, 1, 1))
        w, h, colours, _, planes, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6)
        self.assertEqual((w, h, colours, planes, bits, offset), (32, 32, 16, 1, 4, 22))
        self.assertEqual(offset + length, len(data))
        self.assertEqual(struct.unpack_from("<iiHH", data, 26), (32, 64, 1, 4))
        xor = data[22 + 40 + 64:][:16 * 32]
        mask = data[22 + 40 + 64 + 16 * 32:]
        top_xor, top_mask = xor[31 * 16:], mask[31 * 4:]  # the top row is stored last
        self.assertEqual(top_xor[0], 0x00)              # (0,0) clear, (1,0) black
        self.assertEqual(top_mask[:4], bytes((0b10111111, 0xFF, 0xFF, 0xFF)))
        self.assertEqual(mask[:4], b"\xff\xff\xff\xff")  # the bottom row is all clear

    def test_cursor_keeps_its_hot_spot_and_two_colours(self):
        code, err, out = run("cursor 100 pointer 32x32 hotspot 5,9 at 0,0\n  KW~.\n")
        self.assertEqual(code, 0, err)
        data = (out / "pointer.cur").read_bytes()
        self.assertEqual(struct.unpack_from("<HHH", data, 0), (0, 2, 1))
        self.assertEqual(struct.unpack_from("<HH", data, 10), (5, 9))
        self.assertEqual(struct.unpack_from("<H", data, 22 + 14)[0], 1)
        xor = data[22 + 40 + 8:][:4 * 32]
        mask = data[22 + 40 + 8 + 4 * 32:]
        self.assertEqual(xor[31 * 4] >> 4, 0b0110)   # black 0, white 1, inverted 1, clear 0
        self.assertEqual(mask[31 * 4] >> 4, 0b0011)  # black and white opaque

    def test_derived_images_mirror_and_transpose(self):
        code, err, out = run("icon 1 a 32x32 at 0,0\n  KD\n\n"
                             "icon 2 b 32x32 from 1 mirror-x 4\n\n"
                             "icon 3 c 32x32 from 1 transpose\n")
        self.assertEqual(code, 0, err)

        def top_left_row(name, row):
            data = (out / name).read_bytes()
            return data[22 + 40 + 64 + (31 - row) * 16:][:3]
        self.assertEqual(top_left_row("b.ico", 0), bytes((0x00, 0x08, 0x00)))  # D at 3, K at 4
        self.assertEqual(top_left_row("c.ico", 0)[0] >> 4, 0)                  # K stays at (0,0)
        self.assertEqual(top_left_row("c.ico", 1)[0] >> 4, 8)                  # D moves to (0,1)

    def test_resource_script_lists_numbers_and_bare_names(self):
        code, err, out = run("bitmap 21 left 1x1\n  K\n\nbitmap IDB_X right 1x1\n  W\n")
        self.assertEqual(code, 0, err)
        lines = (out / "tarn_images.rc").read_text().splitlines()[1:]
        self.assertEqual(lines, [f'21 BITMAP "{(out / "left.bmp").as_posix()}"',
                                 f'IDB_X BITMAP "{(out / "right.bmp").as_posix()}"'])


class Refuses(unittest.TestCase):
    CASES = [
        ("unknown colour", "bitmap 1 a 2x1\n  KQ\n", 1, "'Q' is not a bitmap pixel"),
        ("transparent bitmap pixel", "bitmap 1 a 2x1\n  K.\n", 1, "not a bitmap pixel"),
        ("bitmap short of its size", "bitmap 1 a 2x2\n  KK\n", 1, "exactly 2x2"),
        ("ragged rows", "icon 1 a 32x32\n  KK\n  K\n", 1, "different lengths"),
        ("map beyond the canvas", "icon 1 a 32x32 at 31,0\n  KK\n", 1, "do not fit"),
        ("cursor without hot spot", "cursor 1 a 32x32\n  K\n", 1, "needs a hotspot"),
        ("hot spot outside", "cursor 1 a 32x32 hotspot 32,0\n  K\n", 1, "outside the cursor"),
        ("identifier twice", "bitmap 1 a 1x1\n  K\n\nbitmap 1 b 1x1\n  K\n", 4, "defined twice"),
        ("quoted name", 'bitmap "Up" a 1x1\n  K\n', 1, "neither a number nor a plain name"),
        ("derived from nothing", "icon 2 b 32x32 from 1\n", 1, "needs an earlier icon"),
        ("mirror off the edge", "icon 1 a 32x32\n  K\n\nicon 2 b 32x32 from 1 mirror-x 40\n", 4,
         "out of the image"),
        ("unknown option", "bitmap 1 a 1x1 sideways\n  K\n", 1, "unknown option"),
    ]

    def test_each_bad_map_fails_naming_its_line(self):
        for label, text, line, message in self.CASES:
            with self.subTest(label):
                code, err, out = run(text)
                self.assertEqual(code, 1)
                self.assertIn(f"maps.txt:{line}:", err)
                self.assertIn(message, err)
                self.assertFalse((out / "tarn_images.rc").exists())


if __name__ == "__main__":
    unittest.main()
