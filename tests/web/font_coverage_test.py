#!/usr/bin/python3
"""The page's fonts against the program's texts: every character the program can show and the
whole Latin-1 keyboard are in the cut-down faces wherever Liberation Sans has them, and the faces
carry a name of their own with the original's copyright and licence entries.

usage: font_coverage_test.py SOURCE_DIR FONT_DIR CUT_FONT_DIR
"""

import re
import sys
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

from fontTools.ttLib import TTFont

SOURCE_DIR, FONT_DIR, CUT_FONT_DIR = (Path(a) for a in sys.argv[1:4])
STYLES = ("Regular", "Bold")

# A C++ string literal, with an optional encoding prefix; raw strings are not used for texts.
CPP_STRING = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
CPP_ESCAPE = re.compile(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|.)")


def cpp_text(literal):
    def unescape(match):
        code = match.group(1)
        return chr(int(code[1:], 16)) if code[0] in "uU" and len(code) > 1 else ""
    return CPP_ESCAPE.sub(unescape, literal)


def program_texts():
    """Every character in the texts of the form description, the C++ sources of everything the
    page runs, and the page's own HTML and scripts."""
    chars = set()
    form = ET.parse(SOURCE_DIR / "ui" / "Unit1.ui").getroot()
    for element in form.iter():
        if element.tag in ("string", "cstring") and element.text:
            chars.update(element.text)
    for folder in ("model", "ui/form", "ui/web"):
        for path in sorted((SOURCE_DIR / folder).glob("*.[ch]*")):
            if path.suffix in (".cpp", ".h"):
                for literal in CPP_STRING.findall(path.read_text(encoding="utf-8")):
                    chars.update(cpp_text(literal))
    for name in ("page.html", "start_message.js", "load_program.js"):
        chars.update((SOURCE_DIR / "ui" / "web" / name).read_text(encoding="utf-8"))
    return {c for c in chars if c.isprintable() or c in "\u00a0\u00ad"}


def latin1():
    return {chr(c) for c in list(range(0x20, 0x7F)) + list(range(0xA0, 0x100))}


class CutFonts(unittest.TestCase):
    def faces(self):
        for style in STYLES:
            whole = TTFont(FONT_DIR / f"LiberationSans-{style}.ttf")
            cut = TTFont(CUT_FONT_DIR / f"RotationskurveSans-{style}.woff2")
            yield style, whole, cut

    def test_every_character_the_program_shows_or_students_type(self):
        wanted = program_texts() | latin1()
        self.assertIn("\u00df", wanted, "the program's German texts were read")
        for style, whole, cut in self.faces():
            with self.subTest(style=style):
                has = set(whole.getBestCmap())
                kept = set(cut.getBestCmap())
                missing = sorted(f"U+{ord(c):04X} {c}" for c in wanted
                                 if ord(c) in has and ord(c) not in kept)
                self.assertEqual(missing, [])

    def test_own_name_with_the_original_copyright_and_licence(self):
        for style, whole, cut in self.faces():
            with self.subTest(style=style):
                names = cut["name"]
                self.assertEqual(names.getDebugName(1), "Rotationskurve Sans")
                for name_id in (1, 3, 4, 6, 16, 17, 18, 21, 22):
                    for record in names.names:
                        if record.nameID == name_id:
                            self.assertNotIn("Liberation", record.toUnicode())
                for name_id in (0, 13, 14):
                    self.assertEqual(names.getDebugName(name_id),
                                     whole["name"].getDebugName(name_id))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
