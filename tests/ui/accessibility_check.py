#!/usr/bin/python3
"""Reads the running program's accessibility tree over AT-SPI, as a screen reader would: every
control has a name, the names are unique, the readouts are described with quantity and unit, the
positions on screen are where the controls are, and a step changes the up-down control's value,
the readouts' texts and the drawings' descriptions.

Run by accessibility_under_xvfb.sh with Debian's python3 (pyatspi) on a session bus."""
import subprocess
import sys
import time

import pyatspi

TIMEOUT_S = 30
problems = []


def check(condition, message):
    if not condition:
        problems.append(message)


def poll(probe, what):
    """The first true value of probe(), tried until the time is up: the tree takes seconds."""
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree is still being built; objects may vanish under us
            found = None
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f"FAIL: {what} did not appear within {TIMEOUT_S} s")


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "rotationskurve":
            return app
    return None


def nodes(root):
    yield root
    for child in root:
        if child is not None:
            yield from nodes(child)


def by_name(app):
    return {node.name: node for node in nodes(app) if node.name}


def text_of(node):
    return node.queryText().getText(0, -1)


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
check(after == {"Blickwinkel": "2.50", "Entfernung": "6.69", "Frequenz": "1421.082",
                "Rotationsgeschwindigkeit v real": "152"}, f"readouts after the step: {after}")
check(after != before, "the readouts did not change")
check(named["Himmelsbild mit Teleskopstrahl"].description != beam
      and "2.50" in named["Himmelsbild mit Teleskopstrahl"].description,
      "the sky's description did not follow the step")
check(named["Empfangsspektrum"].description != line
      and "1421.082" in named["Empfangsspektrum"].description,
      "the spectrum's description did not follow the step")

# A click where AT-SPI says the right arrow is: its position is the one on screen.
arrow = extents(named["Teleskop nach rechts"])
subprocess.run(["xdotool", "mousemove", str(arrow.x + arrow.width // 2),
                str(arrow.y + arrow.height // 2), "click", "1"], check=True)
poll(lambda: up_down.queryValue().currentValue == 20, "the click on the right arrow's position")
check(text_of(named["Blickwinkel"]) == "2.25", "the click did not update the angle")

if problems:
    sys.exit("FAIL: " + "; ".join(problems))
print(f"accessibility: ok ({len(counts)} named objects)")
