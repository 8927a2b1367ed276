#!/usr/bin/env python3
"""The page generator's reading of the narrow arrangement: the form's real description gives a
grid for every container and a place for every control, and a description that leaves a control
out, names something the form does not have, has ragged rows or column widths that do not fit
them is refused with its name.

Usage: narrow_arrangement_test.py <source folder>
"""

import copy
import json
import sys
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

SOURCE = Path(sys.argv.pop(1) if len(sys.argv) > 1 else ".").resolve()
sys.path.insert(0, str(SOURCE / "ui" / "web"))

from make_web_page import FormError, narrow_css, string_property  # noqa: E402


class NarrowArrangement(unittest.TestCase):
    def setUp(self):
        self.root = ET.parse(SOURCE / "ui" / "Unit1.ui").getroot().find("widget")
        self.description = json.loads((SOURCE / "ui" / "Unit1.narrow.json").read_text("utf-8"))
        self.sheet = string_property(self.root, "styleSheet", "")

    def test_every_control_has_its_grid_area(self):
        css = narrow_css(self.root, self.description, self.sheet)
        pages = set(self.description["pages"])
        for widget in self.root.iter("widget"):
            name = widget.get("name")
            if widget is self.root:
                continue
            element = f"{name}-box" if widget.get("class") == "QCheckBox" else name
            if name in pages:
                self.assertIn(f"html.narrow #{name} {{ position: relative;", css)
            else:
                self.assertRegex(css, rf"html\.narrow #{element} \{{ grid-area: \w+;", name)
        for size in ("11px", "13px"):
            self.assertNotRegex(css, rf"html\.narrow #Form1[^{{]*\{{ font:[^}}]*\b{size}")

    def test_descriptions_that_cannot_be_shown_are_refused(self):
        def without_edit1(d):
            d["containers"]["GroupBox1"]["rows"][1] = "Label1 Label1 Label1"

        def without_a_page_entry(d):
            del d["containers"]["ExplainPanel"]

        def with_a_stranger(d):
            d["containers"]["GroupBox3"]["rows"].append("Nobody Nobody")

        def with_ragged_rows(d):
            d["containers"]["GroupBox3"]["rows"].append("Button1")

        def with_wide_rows_placing_less(d):
            d["containers"]["Form1"]["wide"] = ["Image1 Image1", "GroupBox1 GroupBox2"]

        def with_sideways_rows_placing_less(d):
            d["containers"]["Form1"]["sideways"] = ["Image1 GroupBox2", "GroupBox1 GroupBox3"][:1]

        def with_columns_of_another_count(d):
            d["containers"]["Panel2"]["columns"] = {"rows": "auto 1fr"}

        def with_columns_for_no_variant(d):
            d["containers"]["Panel2"]["columns"] = {"tall": "auto 1fr auto"}

        def with_an_unknown_text_size(d):
            del d["textSizes"]["11"]

        cases = [(without_edit1, "Edit1"), (without_a_page_entry, "ExplainPanel"),
                 (with_a_stranger, "Nobody"), (with_ragged_rows, "different widths"),
                 (with_wide_rows_placing_less, "wide rows"),
                 (with_sideways_rows_placing_less, "sideways rows"),
                 (with_columns_of_another_count, "are not 3"),
                 (with_columns_for_no_variant, "name no variant"),
                 (with_an_unknown_text_size, "11px")]
        for change, named in cases:
            with self.subTest(change.__name__):
                description = copy.deepcopy(self.description)
                change(description)
                with self.assertRaisesRegex(FormError, named):
                    narrow_css(self.root, description, self.sheet)


if __name__ == "__main__":
    unittest.main()
