"""What the AT-SPI checks share: finding the running program in the desktop's accessibility tree,
walking it, reading texts, and collecting the problems found.

Imported by the check scripts, which Debian's python3 (pyatspi) runs on a session bus."""
import json
import sys
import time
from pathlib import Path

import pyatspi

TIMEOUT_S = 30


class Checks:
    """The problems a check script found, kept to be reported together at its end."""

    def __init__(self):
        self.problems = []

    def check(self, condition, message):
        if not condition:
            self.problems.append(message)


def golden_readings(position, locale="en"):
    """The readings at a position of the golden table, written by hand; the C++ and the browser
    tests read the same file. Keys Edit1 (angle) to Edit4 (frequency)."""
    table = Path(__file__).resolve().parent.parent / "golden" / "readings.json"
    for entry in json.loads(table.read_text(encoding="utf-8"))["positions"]:
        if entry["position"] == position:
            return entry[locale]
    sys.exit(f"FAIL: the golden table lacks position {position}")


def poll(probe, what, timeout_s=TIMEOUT_S):
    """The first true value of probe(), tried until the time is up: the tree takes seconds."""
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree is still being built; objects may vanish under us
            found = None
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f"FAIL: {what} did not appear within {timeout_s} s")


def program():
    """The program's application object, or None while it is not in the tree."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "rotationskurve":
            return app
    return None


def nodes(root):
    yield root
    for child in root:
        if child is not None:
            yield from nodes(child)


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:  # a node without text, such as a page's frame
        return ""
