#!/usr/bin/python3
"""Reads the running program's accessibility tree over AT-SPI, as a screen reader would: every
control has a name, the names are unique, the readouts are described with quantity and unit, the
positions on screen are where the controls are, and a step changes the up-down control's value,
the readouts' texts and the drawings' descriptions.

Run by accessibility_under_xvfb.sh with Debian's python3 (pyatspi) on a session bus."""
import subprocess
import sys

import pyatspi

from atspi_support import Checks, golden_readings, nodes, poll, program, text_of

checks = Checks()
check = checks.check
problems = checks.problems


def by_name(app):
    return {node.name: node for node in nodes(app) if node.name}


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


app = poll(program, "the program in the AT-SPI tree")
named = poll(lambda: (lambda n: n if "Teleskopposition" in n else None)(by_name(app)),
             "the up-down control")

# Names: present, and each used once (the application object itself aside).
counts = {}
for node in nodes(app):
    if node is not app and node.name:
        counts[node.name] = counts.get(node.name, 0) + 1
for name, count in counts.items():
    check(count == 1, f"name {name!r} used {count} times")
for name in ["Teleskopposition", "Teleskop nach links", "Teleskop nach rechts", "Blickwinkel",
             "Entfernung", "Frequenz", "Rotationsgeschwindigkeit v real", "Info", "Ende",
             "Zurück", "Himmelsbild mit Teleskopstrahl", "Empfangsspektrum", "Infoseite"]:
    check(name in named, f"no control named {name!r}")
if problems:
    sys.exit("FAIL: " + "; ".join(problems))

readouts = {
    "Blickwinkel": "Blickwinkel in Bogenminuten",
    "Entfernung": "Entfernung des Messkreises vom Galaxienzentrum in kpc",
    "Frequenz": "Frequenz der 21-cm-Linie in MHz",
    "Rotationsgeschwindigkeit v real": "Rotationsgeschwindigkeit in km/s",
}
for name, description in readouts.items():
    check(named[name].description == description, f"{name} described as {named[name].description!r}")

up_down = named["Teleskopposition"]
check(up_down.getRoleName() == "spin button", f"the up-down is a {up_down.getRoleName()}")
value = up_down.queryValue()
check(value.currentValue == 18, f"starts at {value.currentValue}")
check((value.minimumValue, value.maximumValue) == (1, 57),
      f"range {value.minimumValue}..{value.maximumValue}")
check(text_of(named["Wie wird die Rotationsgeschwindigkeit einer Galaxie bestimmt?"])
      .startswith("Wie wird"), "the info page's text cannot be read")

# Positions on screen: every visible control inside the window, which lies on the screen.
window = next(node for node in app if node is not None)
frame = extents(window)
for node in nodes(window):
    if node is window or not node.getState().contains(pyatspi.STATE_SHOWING):
        continue
    box = extents(node)
    inside = (box.x >= frame.x and box.y >= frame.y and box.x + box.width <= frame.x + frame.width
              and box.y + box.height <= frame.y + frame.height)
    check(inside, f"{node.name!r} at {box.x},{box.y} {box.width}x{box.height} outside the window")

before = {name: text_of(named[name]) for name in readouts}
beam = named["Himmelsbild mit Teleskopstrahl"].description
line = named["Empfangsspektrum"].description

# A step with the keyboard, where the focus is at start-up.
subprocess.run(["xdotool", "key", "Right"], check=True)
poll(lambda: up_down.queryValue().currentValue == 19, "the step to position 19")
after = {name: text_of(named[name]) for name in readouts}
stepped = golden_readings(19)
check(after == {"Blickwinkel": stepped["Edit1"], "Entfernung": stepped["Edit2"],
                "Frequenz": stepped["Edit4"], "Rotationsgeschwindigkeit v real": stepped["Edit3"]},
      f"readouts after the step: {after}")
check(after != before, "the readouts did not change")
check(named["Himmelsbild mit Teleskopstrahl"].description != beam
      and stepped["Edit1"] in named["Himmelsbild mit Teleskopstrahl"].description,
      "the sky's description did not follow the step")
check(named["Empfangsspektrum"].description != line
      and stepped["Edit4"] in named["Empfangsspektrum"].description,
      "the spectrum's description did not follow the step")

# A click where AT-SPI says the right arrow is: its position is the one on screen.
arrow = extents(named["Teleskop nach rechts"])
subprocess.run(["xdotool", "mousemove", str(arrow.x + arrow.width // 2),
                str(arrow.y + arrow.height // 2), "click", "1"], check=True)
poll(lambda: up_down.queryValue().currentValue == 20, "the click on the right arrow's position")
check(text_of(named["Blickwinkel"]) == golden_readings(20)["Edit1"],
      "the click did not update the angle")

if problems:
    sys.exit("FAIL: " + "; ".join(problems))
print(f"accessibility: ok ({len(counts)} named objects)")
