#!/usr/bin/python3
"""Writes the page's font: a face of Liberation Sans cut down to what the program shows and what
students type, as WOFF2, under a name of its own.

The fonts' licence reserves the name "Liberation" for the unmodified fonts, so the subset is
renamed; its copyright and licence entries stay as they are. Outlines, hinting and the layout
tables of the glyphs kept are unchanged, so text looks as it does on the desktop.

Needs Debian's fontTools (fonttools) and brotli (python3-brotli).
"""

import argparse
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Rotationskurve Sans"

# Everything a German keyboard types (Latin-1), and the blocks the program's texts draw from:
# Greek letters (Δf, α), dashes, quotes, primes and the ellipsis, sub- and superscripts, the euro
# sign, letterlike symbols, arrows and mathematical operators (−, ≈, √). Whole blocks rather than
# the characters in use today, so a new text rarely needs a new cut; the font keeps only the
# ones it has.
UNICODE_RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x00FF),  # Latin-1 Supplement
    (0x0370, 0x03FF),  # Greek and Coptic
    (0x2000, 0x206F),  # General Punctuation
    (0x2070, 0x209F),  # Superscripts and Subscripts
    (0x20AC, 0x20AC),  # Euro Sign
    (0x2100, 0x214F),  # Letterlike Symbols
    (0x2190, 0x21FF),  # Arrows
    (0x2200, 0x22FF),  # Mathematical Operators
]


def code_points():
    return [c for low, high in UNICODE_RANGES for c in range(low, high + 1)]


def version(font):
    """The version as the font's name table gives it: "Version 2.1.5" -> "2.1.5"."""
    return font["name"].getDebugName(5).removeprefix("Version ").strip()


def rename(font, style):
    """Every name entry that says what the font is called, in every platform's table."""
    postscript = FAMILY.replace(" ", "") + "-" + style.replace(" ", "")
    names = {
        1: FAMILY,  # family
        3: f"{postscript};{version(font)}",  # unique identifier
        4: f"{FAMILY} {style}" if style != "Regular" else FAMILY,  # full name
        6: postscript,  # PostScript name
    }
    table = font["name"]
    for record in table.names:
        if record.nameID in names:
            record.string = names[record.nameID]
    # Preferred family and style, where the original has them, follow the family.
    for record in table.names:
        if record.nameID in (16, 21):
            record.string = FAMILY
    if "CFF " in font:
        sys.exit("subset_web_font: a CFF font's inner name would need renaming too")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True, help="a Liberation Sans face, TTF")
    parser.add_argument("--style", required=True, help="its style name: Regular or Bold")
    parser.add_argument("--output", required=True, help="the subset, WOFF2")
    args = parser.parse_args()

    options = subset.Options()
    # All layout features (kerning among them), hinting and the .notdef outline: text is set and
    # rasterised as with the whole font.
    options.layout_features = ["*"]
    options.notdef_outline = True
    # Every name entry, the copyright and licence among them, in every language and platform.
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.flavor = "woff2"
    # The font's own dates, so the page is the same on every build.
    options.recalc_timestamp = False
    # FontForge's time stamps, which no browser reads.
    options.drop_tables += ["FFTM"]
    font = subset.load_font(args.font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=code_points())
    subsetter.subset(font)
    rename(font, args.style)
    subset.save_font(font, args.output, options)
    return 0


if __name__ == "__main__":
    sys.exit(main())
