"""How far each touch target's hit area may grow: the free space around it in the form.

A target may grow over its own containers and over a container that lies beneath it, but never
over anything drawn, a container lying above it, or beyond half the gap to another target, so
that hit areas never overlap. Python 3 standard library only.
"""

# A fingertip's target, in CSS pixels; the page's CSS grows each hit area towards it.
TOUCH_TARGET = 44
# The most any control could want to grow by, in form pixels: at the smallest scale the area is
# shown at (zoom::MinimumScale).
MOST_GROWTH = TOUCH_TARGET / 0.25


class Box:
    """A rectangle of the form in its own pixels: left, top, right and bottom edges."""

    def __init__(self, x, y, width, height):
        self.left, self.top, self.right, self.bottom = x, y, x + width, y + height

    def overlaps_across(self, other):
        return self.left < other.right and other.left < self.right

    def overlaps_down(self, other):
        return self.top < other.bottom and other.top < self.bottom


class Item:
    """A control as the hit areas see it: where it lies, in which view, and how it is stacked."""

    def __init__(self, name, box, stacking, ancestors, view, kind):
        self.name, self.box, self.stacking = name, box, stacking
        # kind: "target", "container" (a group box or frame) or "drawn" (anything else).
        self.ancestors, self.view, self.kind = ancestors, view, kind
        self.limits = {}


def in_the_way(target, other):
    """Whether the target's hit area must stay off the other item: anything drawn, any other
    target, and a container that lies above the target."""
    if other is target or other.view != target.view or other.name in target.ancestors:
        return False
    if other.kind != "container":
        return True
    return other.stacking > target.stacking[:len(other.stacking)]


def grow_limits(items, area):
    """How far each target's hit area may reach out on each side, in form pixels. Across first,
    beside the target; then down, over the width it may reach. Towards another target each
    takes half the gap, so that hit areas never overlap."""
    views = {item.name: item.box for item in items}
    targets = [item for item in items if item.kind == "target"]

    def bounds(target):
        return views[target.view] if target.view else area

    def gap(other, near, far):
        share = 0.5 if other.kind == "target" else 1.0
        return max(0.0, (far - near) * share)

    for target in targets:
        box, edge = target.box, bounds(target)
        cap = max(0.0, MOST_GROWTH - (box.right - box.left))
        left, right = box.left - edge.left, edge.right - box.right
        for other in items:
            if not in_the_way(target, other) or not box.overlaps_down(other.box):
                continue
            if other.box.right <= box.left:
                left = min(left, gap(other, other.box.right, box.left))
            elif other.box.left >= box.right:
                right = min(right, gap(other, box.right, other.box.left))
        target.limits["left"], target.limits["right"] = min(left, cap), min(right, cap)

    def reach(item):
        limits = item.limits
        return Box(item.box.left - limits.get("left", 0), item.box.top,
                   item.box.right - item.box.left + limits.get("left", 0) +
                   limits.get("right", 0), item.box.bottom - item.box.top)

    for target in targets:
        box, edge, across = target.box, bounds(target), reach(target)
        cap = max(0.0, MOST_GROWTH - (box.bottom - box.top))
        top, bottom = box.top - edge.top, edge.bottom - box.bottom
        for other in items:
            if not in_the_way(target, other) or box.overlaps_down(other.box):
                continue
            if not across.overlaps_across(reach(other) if other.kind == "target" else other.box):
                continue
            if other.box.bottom <= box.top:
                top = min(top, gap(other, other.box.bottom, box.top))
            else:
                bottom = min(bottom, gap(other, box.bottom, other.box.top))
        target.limits["top"], target.limits["bottom"] = min(top, cap), min(bottom, cap)
    return targets
