#!/usr/bin/python3
"""Reads the program started with --aufgabe over AT-SPI: the velocity is hidden, the box
"v selbst berechnen" is ticked and locked and says why; then opens the log's page and the page
"Was zeigt die Kurve?" by their buttons' actions, as a screen reader would, and reads its text.

Run by task_start_under_xvfb.sh with Debian's python3 (pyatspi) on a session bus."""
import sys

import pyatspi

from atspi_support import Checks, nodes, poll, program, text_of

checks = Checks()
check = checks.check
problems = checks.problems


def named(name):
    def probe():
        app = program()
        for node in nodes(app) if app else []:
            if node.name == name:
                return node
        return None
    return poll(probe, name)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


velocity = named("Rotationsgeschwindigkeit v real")
poll(lambda: text_of(velocity) == "?", "the hidden velocity '?'")

box = named("v selbst berechnen")
states = box.getState()
check(states.contains(pyatspi.STATE_CHECKED), "the box is not ticked")
check(not states.contains(pyatspi.STATE_ENABLED), "the box can still be changed")
check("Lehrkraft" in (box.description or ""),
      f"the box does not say why it is locked: {box.description!r}")

press(named("Protokoll"))
press(named("Was zeigt die Kurve?"))
page = poll(lambda: next((n for n in nodes(program())
                          if n.name == "Erklärung der Kurve"
                          and n.getState().contains(pyatspi.STATE_SHOWING)
                          and "dunkle Materie" in text_of(n)), None),
            "the explanation's text, showing")
text = text_of(page).replace(" ", "").replace("\u00a0", "")
for part in ("Was zeigt die Kurve?", "9.2 Mpc", "r = D · tan α", "9.37 kpc",
             "fehlt noch dein Wert", "dunkle Materie"):
    check(part.replace(" ", "") in text, f"the explanation read aloud lacks {part!r}")
# The task's answers stay the students' to find: no velocity of the program on the page.
for answer in ("157 km/s", "149 km/s"):
    check(answer.replace(" ", "") not in text, f"the explanation gives away {answer!r}")

if problems:
    print("FAIL:\n  " + "\n  ".join(problems), file=sys.stderr)
    sys.exit(1)
print("ok: started as a task, box locked, velocity hidden; the explanation is read as text")
