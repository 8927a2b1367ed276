#!/usr/bin/env python3
"""Writes the browser edition as one self-contained HTML page.

The controls come from the form description (ui/Unit1.ui), the one source of the layout for both
editions: their kinds, names, places and sizes, captions, colours, fonts, pictures, tab order and
accessible names and descriptions. The page template and its look (bevels, frames, arrows) come
from ui/web; the script and its WebAssembly from the emscripten build. Pictures and fonts are
inlined as data: URLs, and the WebAssembly, gzip-compressed, as base64 text in the page's head, so
the page needs nothing but itself.

Python 3 standard library only.
"""

import argparse
import base64
import gzip
import html
import json
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

from hit_areas import Box, Item, grow_limits

# The desktop substitutes the form's classic faces with Liberation Sans, which has their widths;
# the page does the same with the web font it carries, a renamed subset of it
# (tools/subset_web_font.py).
WEB_FONT_FAMILY = "Rotationskurve Sans"
FONT_SUBSTITUTES = {"MS Sans Serif": WEB_FONT_FAMILY, "Trebuchet MS": WEB_FONT_FAMILY}

# Stylesheet properties that CSS understands as Qt does; the selection colours go into a
# ::selection rule of their own.
PLAIN_PROPERTIES = {"color", "background", "background-color", "border", "padding"}
SELECTION_PROPERTIES = {"selection-color": "color",
                        "selection-background-color": "background-color"}

MIME_TYPES = {".webp": "image/webp", ".png": "image/png", ".jpg": "image/jpeg",
              ".jpeg": "image/jpeg"}


class FormError(Exception):
    """The form description holds something the page cannot show."""


def fail(message):
    raise FormError(message)


# ---- reading the form description -------------------------------------------------------------

def find_property(widget, name):
    for prop in widget.findall("property"):
        if prop.get("name") == name:
            return prop
    return None


def string_property(widget, name, default=None):
    prop = find_property(widget, name)
    if prop is None:
        return default
    value = prop.find("string")
    if value is None:
        value = prop.find("cstring")
    if value is None:
        fail(f"{widget.get('name')}: property {name} is not a string")
    return value.text or ""


def bool_property(widget, name, default):
    prop = find_property(widget, name)
    if prop is None:
        return default
    return prop.find("bool").text.strip() == "true"


def number_property(widget, name, default=None):
    prop = find_property(widget, name)
    if prop is None:
        return default
    return int(prop.find("number").text)


def enum_property(widget, name, default=None):
    prop = find_property(widget, name)
    if prop is None:
        return default
    return prop.find("enum").text.strip()


def geometry(widget):
    prop = find_property(widget, "geometry")
    if prop is None:
        fail(f"{widget.get('name')}: no geometry")
    rect = prop.find("rect")
    return tuple(int(rect.find(key).text) for key in ("x", "y", "width", "height"))


def window_colour(widget):
    """The active Window colour of a widget's own palette, or None."""
    prop = find_property(widget, "palette")
    if prop is None:
        return None
    for role in prop.iter("colorrole"):
        if role.get("role") == "Window":
            colour = role.find("brush/color")
            return tuple(int(colour.find(c).text) for c in ("red", "green", "blue"))
    return None


def picture_name(widget):
    """The resource a picture control shows, as a file name: ':/sky.bmp' -> 'sky.bmp'."""
    resource = string_property(widget, "Picture")
    if resource is None:
        fail(f"{widget.get('name')}: picture control without a picture")
    return resource.split("/")[-1]


# ---- the stylesheet ---------------------------------------------------------------------------

def substitute_fonts(value):
    def replace(match):
        family = match.group(1)
        if family not in FONT_SUBSTITUTES:
            fail(f"stylesheet: no web font for {family!r}")
        return f'"{FONT_SUBSTITUTES[family]}"'
    return re.sub(r'"([^"]+)"', replace, value)


def css_compound(qt_compound):
    """One step of a Qt selector as CSS: QLineEdit#Edit1:focus -> .QLineEdit#Edit1:focus."""
    match = re.fullmatch(r"(Q\w+)?(#\w+)?(:focus)?", qt_compound)
    if not match or not qt_compound or not (match.group(1) or match.group(2)):
        fail(f"stylesheet: selector {qt_compound!r} is not understood")
    kind, name, state = match.groups()
    return f"{'.' + kind if kind else ''}{name or ''}{state or ''}"


def css_selector(qt_selector, scope):
    """A Qt selector as a CSS selector under the form: QLabel#Label10 -> #Form1 .QLabel#Label10;
    a control inside another (QTreeWidget QLineEdit) and the focus state (:focus) as in CSS."""
    qt_selector = qt_selector.strip()
    if qt_selector == "*":
        return [scope, f"{scope} *"]
    if not qt_selector:
        fail("stylesheet: an empty selector")
    return [" ".join([scope] + [css_compound(step) for step in qt_selector.split()])]


def translate_stylesheet(sheet, scope):
    """The form's Qt stylesheet as CSS for the page."""
    sheet = re.sub(r"/\*.*?\*/", "", sheet, flags=re.S)
    rules = []
    for selectors, body in re.findall(r"([^{}]+)\{([^{}]*)\}", sheet):
        css_selectors = [s for qt in selectors.split(",") for s in css_selector(qt, scope)]
        plain, selection = [], []
        for declaration in filter(None, (d.strip() for d in body.split(";"))):
            name, _, value = (part.strip() for part in declaration.partition(":"))
            if name == "font":
                plain.append(f"font: {substitute_fonts(value)}")
            elif name in PLAIN_PROPERTIES:
                plain.append(f"{name}: {value}")
            elif name in SELECTION_PROPERTIES:
                selection.append(f"{SELECTION_PROPERTIES[name]}: {value}")
            else:
                fail(f"stylesheet: property {name!r} is not understood")
        if plain:
            rules.append(f"{', '.join(css_selectors)} {{ {'; '.join(plain)}; }}")
        if selection:
            selected = ", ".join(f"{s}::selection" for s in css_selectors)
            rules.append(f"{selected} {{ {'; '.join(selection)}; }}")
    return "\n".join(rules)


# ---- pictures and fonts -----------------------------------------------------------------------

def data_url(path):
    mime = MIME_TYPES.get(path.suffix.lower())
    if mime is None:
        fail(f"{path}: no picture type for {path.suffix}")
    return f"data:{mime};base64,{base64.b64encode(path.read_bytes()).decode('ascii')}"


class Pictures:
    """Finds each picture as the page carries it: bitmaps as lossless PNG, JPEG as it is, and a
    finer twice-size picture, lossless WebP (or PNG), where one exists."""

    def __init__(self, folders):
        self.folders = [Path(f) for f in folders]

    def find(self, file_name):
        for folder in self.folders:
            path = folder / file_name
            if path.is_file():
                return path
        return None

    def normal(self, resource):
        stem, suffix = Path(resource).stem, Path(resource).suffix.lower()
        wanted = [resource] if suffix in MIME_TYPES else []
        wanted += [f"{stem}.png"]
        for name in wanted:
            path = self.find(name)
            if path is not None:
                return path
        fail(f"picture {resource}: none of {wanted} in {[str(f) for f in self.folders]}")

    def fine(self, resource):
        stem = Path(resource).stem
        return self.find(f"{stem}@2x.webp") or self.find(f"{stem}@2x.png")


def font_faces(regular, bold):
    faces = []
    for weight, path in (("normal", regular), ("bold", bold)):
        url = f"data:font/woff2;base64,{base64.b64encode(Path(path).read_bytes()).decode('ascii')}"
        faces.append(f'@font-face {{ font-family: "{WEB_FONT_FAMILY}"; font-style: normal; '
                     f'font-weight: {weight}; src: url({url}) format("woff2"); }}')
    return "\n".join(faces)


def licence_comment(path):
    """The fonts' copyright and licence, readable in the page's source."""
    text = Path(path).read_text(encoding="utf-8")
    # Debian's copyright format marks blank lines with a lone dot.
    text = "\n".join("" if line.strip() == "." else line for line in text.splitlines())
    if "--" in text:
        fail(f"{path}: '--' cannot stand inside an HTML comment")
    notice = (f'The fonts of this page, "{WEB_FONT_FAMILY}" Regular and Bold, are Liberation Sans '
              "Regular and Bold cut down to the characters the program uses and students type, "
              "converted to WOFF2 and renamed, since the licence reserves the name Liberation "
              "for the unchanged fonts. Their copyright and licence:")
    return f"<!--\n{notice}\n\n{text}\n-->"


# ---- the controls -----------------------------------------------------------------------------

class Page:
    """Collects the markup and the per-control CSS while walking the form's widgets."""

    def __init__(self, pictures, tab_order, headings=None):
        self.pictures = pictures
        self.tab_order = tab_order
        # Each view's one top heading: a label of the view shown as the heading, or a text only
        # screen readers find, first in the view.
        self.headings = headings or {}
        self.css = []
        self.markup = []
        # Each control's place among its siblings in the form description: later lies above.
        self.stacking = {}
        # The tab stops in the order the page holds them.
        self.focus_order = []

    def place(self, widget, extra=""):
        x, y, width, height = geometry(widget)
        rule = (f"left: {x}px; top: {y}px; width: {width}px; height: {height}px; "
                f"z-index: {self.stacking[widget.get('name')]};")
        colour = window_colour(widget)
        if colour is not None and bool_property(widget, "autoFillBackground", False):
            rule += f" background-color: rgb{colour};"
        self.css.append(f"#{widget.get('name')} {{ {rule}{extra} }}")

    def common_attributes(self, widget, kind):
        name = widget.get("name")
        if name in self.tab_order:
            self.focus_order.append(name)
        attributes = [f'id="{name}"', f'class="{kind}"']
        if not bool_property(widget, "visible", True):
            attributes.append("hidden")
        accessible_name = string_property(widget, "accessibleName")
        if accessible_name:
            attributes.append(f'aria-label="{html.escape(accessible_name)}"')
        description = string_property(widget, "accessibleDescription")
        if description:
            attributes.append(f'aria-description="{html.escape(description)}"')
        return attributes

    def tab_index(self, widget):
        """Tab stops follow the document, which is in the form's tab order; other focusable
        controls take the focus only by a click or from code."""
        return 0 if widget.get("name") in self.tab_order else -1

    def emit(self, widget):
        kind = widget.get("class")
        emitter = getattr(self, f"emit_{kind}", None)
        if emitter is None:
            fail(f"{widget.get('name')}: no page element for a {kind}")
        emitter(widget)

    def children(self, widget):
        """The children in tab order, each stacked by its place in the form description, so
        that the order for the keyboard moves nothing on the screen."""
        children = widget.findall("widget")
        heading = self.headings.get(widget.get("name"))
        if heading is not None and heading not in {c.get("name") for c in children}:
            self.markup.append(f'<h1 class="spoken-only">{html.escape(heading)}</h1>')
        for child in in_tab_order(children, self.tab_order):
            self.stacking[child.get("name")] = children.index(child) + 1
            self.emit(child)

    def emit_QGroupBox(self, widget):
        name = widget.get("name")
        title = string_property(widget, "title", "")
        attributes = self.common_attributes(widget, "QGroupBox titled" if title else "QGroupBox")
        if title:
            attributes += ['role="group"', f'aria-labelledby="{name}-title"']
        elif string_property(widget, "accessibleName"):
            attributes.append('role="group"')
        self.place(widget)
        self.markup.append(f"<div {' '.join(attributes)}>")
        if title:
            self.markup.append(f'<span class="title" id="{name}-title">{html.escape(title)}</span>')
        self.children(widget)
        self.markup.append("</div>")

    def emit_QFrame(self, widget):
        shape = enum_property(widget, "frameShape", "QFrame::NoFrame").split("::")[-1]
        shadow = enum_property(widget, "frameShadow", "QFrame::Plain").split("::")[-1]
        line = number_property(widget, "lineWidth", 1)
        attributes = self.common_attributes(widget, f"QFrame {shape} {shadow}")
        if string_property(widget, "accessibleName"):
            attributes.append('role="group"')
        self.place(widget, f" --line-width: {line}px;")
        self.markup.append(f"<div {' '.join(attributes)}>")
        self.children(widget)
        self.markup.append("</div>")

    def emit_QLabel(self, widget):
        text = html.escape(string_property(widget, "text", ""))
        attributes = self.common_attributes(widget, "QLabel")
        buddy = string_property(widget, "buddy")
        self.place(widget)
        if widget.get("name") in self.headings.values():
            self.markup.append(f'<h1 {" ".join(attributes)}>{text}</h1>')
        elif buddy:
            self.markup.append(f'<label {" ".join(attributes)} for="{buddy}">{text}</label>')
        else:
            self.markup.append(f'<span {" ".join(attributes)}>{text}</span>')

    def emit_QLineEdit(self, widget):
        attributes = self.common_attributes(widget, "QLineEdit")
        attributes += ['type="text"', 'autocomplete="off"', 'spellcheck="false"',
                       f'tabindex="{self.tab_index(widget)}"']
        if bool_property(widget, "readOnly", False):
            attributes.append("readonly")
        if widget.find("property[@name='maxLength']") is not None:
            attributes.append(f'maxlength="{number_property(widget, "maxLength", 0)}"')
        self.place(widget)
        self.markup.append(f"<input {' '.join(attributes)}>")

    def emit_QPushButton(self, widget):
        attributes = self.common_attributes(widget, "QPushButton hit-area")
        attributes += ['type="button"', f'tabindex="{self.tab_index(widget)}"']
        self.place(widget)
        text = html.escape(string_property(widget, "text", ""))
        self.markup.append(f"<button {' '.join(attributes)}>{text}</button>")

    def emit_QCheckBox(self, widget):
        """The box and its caption; the control's name stays on the input itself."""
        name = widget.get("name")
        # The style sheet's font and colour belong to the caption, so the class goes on the label.
        attributes = self.common_attributes(widget, "box")
        attributes += ['type="checkbox"', f'tabindex="{self.tab_index(widget)}"']
        if bool_property(widget, "checked", False):
            attributes.append("checked")
        text = html.escape(string_property(widget, "text", ""))
        x, y, width, height = geometry(widget)
        self.css.append(f"#{name}-box {{ left: {x}px; top: {y}px; width: {width}px; "
                        f"height: {height}px; z-index: {self.stacking[name]}; }}")
        self.markup.append(f'<label id="{name}-box" class="QCheckBox hit-area">'
                           f"<input {' '.join(attributes)}>{text}</label>")

    def emit_QTreeWidget(self, widget):
        """A grid that scrolls, with the column titles of the form description; the rows come
        from the form at run time. The grid takes the focus and points at its selected row."""
        attributes = self.common_attributes(widget, "QTreeWidget")
        attributes += ['role="grid"', 'aria-readonly="true"',
                       f'tabindex="{self.tab_index(widget)}"']
        self.place(widget)
        titles = "".join(f'<th role="columnheader">{html.escape(string_property(column, "text", ""))}'
                         "</th>" for column in widget.findall("column"))
        self.markup.append(f"<div {' '.join(attributes)}><table role=\"presentation\">"
                           f'<thead class="QHeaderView" role="rowgroup"><tr role="row">{titles}</tr></thead>'
                           '<tbody role="rowgroup"></tbody></table></div>')

    def emit_QTextBrowser(self, widget):
        """Read-only text that the program sets at run time as headings and paragraphs; it
        takes the focus, so the keyboard scrolls it when it does not fit."""
        attributes = self.common_attributes(widget, "QTextBrowser")
        attributes.append(f'tabindex="{self.tab_index(widget)}"')
        self.place(widget)
        self.markup.append(f"<article {' '.join(attributes)}></article>")

    def emit_QtImage(self, widget):
        resource = picture_name(widget)
        attributes = self.common_attributes(widget, "QtImage")
        attributes = [a for a in attributes if not a.startswith("aria-label=")]
        alt = html.escape(string_property(widget, "accessibleName", "") or "")
        attributes += [f'alt="{alt}"', 'draggable="false"',
                       f'src="{data_url(self.pictures.normal(resource))}"']
        fine = self.pictures.fine(resource)
        if fine is not None:
            # The page switches to it whenever it shows the picture enlarged.
            attributes.append(f'data-fine-src="{data_url(fine)}"')
        self.place(widget)
        self.markup.append(f"<img {' '.join(attributes)}>")

    def emit_QtPaintBox(self, widget):
        _, _, width, height = geometry(widget)
        attributes = self.common_attributes(widget, "QtPaintBox")
        if string_property(widget, "accessibleName"):
            attributes.append('role="img"')
        attributes += [f'width="{width}"', f'height="{height}"']
        self.place(widget)
        self.markup.append(f"<canvas {' '.join(attributes)}></canvas>")

    def emit_QSlider(self, widget):
        """A slider over whole steps from 0; the program sets its range and its spoken value."""
        attributes = self.common_attributes(widget, "QSlider")
        attributes += ['type="range"', 'min="0"', 'max="100"', 'step="1"', 'value="0"',
                       f'tabindex="{self.tab_index(widget)}"']
        self.place(widget)
        self.markup.append(f"<input {' '.join(attributes)}>")

    def emit_QtUpDown(self, widget):
        name = widget.get("name")
        low = number_property(widget, "Min", 0)
        high = number_property(widget, "Max", 100)
        position = number_property(widget, "Position", low)
        step = number_property(widget, "Increment", 1)
        attributes = self.common_attributes(widget, "QtUpDown")
        attributes += ['role="spinbutton"', f'tabindex="{self.tab_index(widget)}"',
                       f'aria-valuemin="{low}"', f'aria-valuemax="{high}"',
                       f'aria-valuenow="{position}"', f'data-increment="{step}"']
        self.place(widget)
        self.markup.append(f"<div {' '.join(attributes)}>")
        # The two halves are real buttons, but only the control as a whole takes the focus.
        for half, label in (("PrevButton", "prev"), ("NextButton", "next")):
            arrow_name = string_property(widget, f"{label.capitalize()}AccessibleName")
            aria = f' aria-label="{html.escape(arrow_name)}"' if arrow_name else ""
            self.markup.append(f'<button type="button" id="{name}-{half}" '
                               f'class="arrow {label} hit-area" tabindex="-1"{aria}></button>')
        self.markup.append("</div>")


def tab_stops_within(widget, tab_order):
    """The places in the tab order of the widget and its descendants."""
    names = [widget.get("name")] + [w.get("name") for w in widget.iter("widget")]
    return [tab_order.index(n) for n in names if n in tab_order]


def in_tab_order(children, tab_order):
    """Siblings sorted so that their tab stops come in the tab order; a child without any stays
    right after the sibling before it, so labels keep their places before their fields."""
    keys = []
    previous = -1
    for child in children:
        stops = tab_stops_within(child, tab_order)
        previous = min(stops) if stops else previous
        keys.append(previous)
    order = sorted(range(len(children)), key=lambda i: keys[i])
    return [children[i] for i in order]


# ---- hit areas --------------------------------------------------------------------------------

CONTAINERS = {"QGroupBox", "QFrame"}
# A group box's title, from its top edge: one line of its 16 px font.
TITLE_HEIGHT = 19


def hit_items(root):
    """Every control of the form, and the targets a finger presses: buttons, check boxes and the
    up-down's two arrows. A hidden panel is a view of its own over the others."""
    items = []

    def walk(widget, x0, y0, stacking, ancestors, view):
        for index, child in enumerate(widget.findall("widget")):
            x, y, width, height = geometry(child)
            x, y = x0 + x, y0 + y
            name, kind = child.get("name"), child.get("class")
            place = stacking + (index,)
            child_view = name if not bool_property(child, "visible", True) else view
            if kind == "QtUpDown":
                left = width // 2
                items.append(Item(f"{name}-PrevButton", Box(x, y, left, height), place,
                                  ancestors + [name], child_view, "target"))
                items.append(Item(f"{name}-NextButton", Box(x + left, y, width - left, height),
                                  place, ancestors + [name], child_view, "target"))
                continue
            role = ("target" if kind in ("QPushButton", "QCheckBox")
                    else "container" if kind in CONTAINERS else "drawn")
            item_name = f"{name}-box" if kind == "QCheckBox" else name
            items.append(Item(item_name, Box(x, y, width, height), place, ancestors, child_view,
                              role))
            if kind == "QGroupBox" and string_property(child, "title", ""):
                items.append(Item(f"{name}-title", Box(x, y, width, TITLE_HEIGHT), place,
                                  ancestors + [name], child_view, "drawn"))
            walk(child, x, y, place, ancestors + [name], child_view)

    walk(root, 0, 0, (), [], None)
    return items


def hit_area_css(root, width, height):
    """Each target's size and free space, for the page's hit-area rule to grow it at any scale."""
    rules = []
    for target in grow_limits(hit_items(root), Box(0, 0, width, height)):
        box, limits = target.box, target.limits
        values = {"width": box.right - box.left, "height": box.bottom - box.top, **limits}
        declarations = " ".join(f"--hit-{key}: {value:g}px;" for key, value in values.items())
        rules.append(f"#{target.name} {{ {declarations} }}")
    return "\n".join(rules)


# ---- the arrangement for narrow screens ------------------------------------------------------
# Where the scaled form's normal text would be too small to read, the page lays the same elements
# out as grids instead (html.narrow, set by the program): the description beside the form says
# which control goes where.

NARROW = "html.narrow"


def element_id(widget):
    """The id of the page element that stands for a control: a check box is its label."""
    name = widget.get("name")
    return f"{name}-box" if widget.get("class") == "QCheckBox" else name


def area_names(rows, where):
    """The grid rows as quoted CSS strings, and the names they use; every row as wide."""
    if not rows or not all(isinstance(row, str) and row.split() for row in rows):
        fail(f"{where}: rows must be non-empty lines of control names")
    widths = {len(row.split()) for row in rows}
    if len(widths) != 1:
        fail(f"{where}: rows of different widths {rows}")
    names = {name for row in rows for name in row.split()}
    return " ".join(f'"{row}"' for row in rows), names, widths.pop()


def narrow_container_css(container, entry, pages, text_scale, wide_from):
    name = container.get("name")
    children = {child.get("name"): child for child in container.findall("widget")}
    areas, placed, columns = area_names(entry.get("rows"), f"{name} rows")
    over = entry.get("over", {})
    wanted = set(children) - set(pages)
    given = placed | set(over)
    if wanted - given:
        fail(f"narrow arrangement: no place for {sorted(wanted - given)} in {name}")
    if given - wanted:
        fail(f"narrow arrangement: {sorted(given - wanted)} are no controls of {name}")
    widths = entry.get("columns", {})
    if set(widths) - {"rows", "wide", "sideways"}:
        fail(f"narrow arrangement: {name}'s columns name no variant: {sorted(widths)}")

    def tracks(variant, count):
        """Equal columns, or the widths the description gives, one per column."""
        given = widths.get(variant)
        if given is None:
            return f"repeat({count}, minmax(0, 1fr))"
        if len(re.findall(r"minmax\([^)]*\)|[^\s]+", given)) != count:
            fail(f"narrow arrangement: {name}'s {variant} columns {given!r} are not {count}")
        return given

    rules = [f"{NARROW} #{name} {{ display: grid; grid-template-areas: {areas}; "
             f"grid-template-columns: {tracks('rows', columns)}; }}"]
    # Later variants win where their screens overlap: a phone held sideways is wide too.
    variants = (("wide", f"(min-width: {wide_from}px)"), ("sideways", "(orientation: landscape)"))
    for variant, query in variants:
        if variant not in entry:
            continue
        other, other_names, other_columns = area_names(entry[variant], f"{name} {variant}")
        if other_names != placed:
            fail(f"narrow arrangement: {name}'s {variant} rows place {sorted(other_names)}, "
                 f"its rows {sorted(placed)}")
        rules.append(f"@media {query} {{ {NARROW} #{name} {{ "
                     f"grid-template-areas: {other}; grid-template-columns: "
                     f"{tracks(variant, other_columns)}; }} }}")
    # In the flow of the grid, no longer at the form's places and sizes.
    in_flow = "position: relative; left: auto; top: auto; width: auto; height: auto;"
    for child_name in sorted(placed):
        rules.append(f"{NARROW} #{element_id(children[child_name])} {{ grid-area: {child_name}; "
                     f"{in_flow} }}")
    for child_name, beneath in sorted(over.items()):
        if beneath not in placed:
            fail(f"narrow arrangement: {child_name} lies over {beneath}, which has no place")
        x, y, width, height = geometry(children[child_name])
        bx, by, bwidth, bheight = geometry(children[beneath])
        if (width, height) == (bwidth, bheight) and (x, y) == (bx, by):
            # A drawing over its picture: the picture sizes the area, the drawing fills it.
            place = "position: relative; left: auto; top: auto; width: 100%; height: 100%;"
        else:
            # Text over text (a subscript): at its offset in the form, grown as the text is.
            place = (f"position: relative; width: auto; height: auto; justify-self: start; "
                     f"left: {(x - bx) * text_scale:g}px; top: {(y - by) * text_scale:g}px;")
        rules.append(f"{NARROW} #{element_id(children[child_name])} {{ grid-area: {beneath}; "
                     f"{place} }}")
    return rules


def narrow_css(root, description, sheet):
    """The arrangement's rules: each container a grid, each page the whole screen while shown,
    and the form's text sizes raised as the description says."""
    form_name = root.get("name")
    pages = description.get("pages", [])
    containers = description.get("containers", {})
    wide_from = int(description.get("wideFrom", 600))
    sizes = {int(k): int(v) for k, v in description.get("textSizes", {}).items()}
    text_scale = sizes.get(13, 13) / 13
    widgets = {form_name: root}
    widgets.update({w.get("name"): w for w in root.iter("widget")})
    for page in pages:
        if page not in widgets or widgets[page] not in root.findall("widget"):
            fail(f"narrow arrangement: page {page} is no control of {form_name}")
    for name, widget in widgets.items():
        if widget.findall("widget") and name not in containers:
            fail(f"narrow arrangement: no entry for {name}, which holds controls")
    rules = []
    for name, entry in containers.items():
        if name not in widgets:
            fail(f"narrow arrangement: {name} is no control of the form")
        rules += narrow_container_css(widgets[name], entry, pages if name == form_name else [],
                                      text_scale, wide_from)
    # Pages shown together lie one over the other, the later in the form on top.
    order = [child.get("name") for child in root.findall("widget")]
    pages = sorted(pages, key=order.index)
    for index, page in enumerate(pages):
        on_top = ", ".join(f"#{p}" for p in pages[index:])
        # In either arrangement the page's heading, not the form's, while the page is shown.
        rules.append(f"#{form_name}:has(> #{page}:not([hidden])) > h1 {{ display: none; }}")
        rules.append(f"{NARROW} #{page} {{ position: relative; left: auto; top: auto; "
                     "width: auto; height: auto; }")
        # A page shown: the form holds only it (and any page over it), and the screen scrolls
        # through it.
        rules.append(f"{NARROW} #{form_name}:has(> #{page}:not([hidden])) {{ display: block; }}")
        rules.append(f"{NARROW} #{form_name}:has(> #{page}:not([hidden])) > :not({on_top}) "
                     "{ display: none; }")
    rules.append(narrow_text_sizes(sheet, f"{NARROW} #{form_name}", sizes))
    return "\n".join(rules)


def narrow_text_sizes(sheet, scope, sizes):
    """The stylesheet's fonts again for the narrow arrangement, each at its raised size."""
    def raise_size(match):
        size = int(match.group(1))
        if size not in sizes:
            fail(f"narrow arrangement: no text size for the stylesheet's {size}px")
        return f"{sizes[size]}px"
    fonts = []
    for rule in translate_stylesheet(sheet, scope).splitlines():
        selectors, _, body = rule.partition("{")
        if "::selection" in selectors:
            continue
        font = [d.strip() for d in body.rstrip("} ").split(";") if d.strip().startswith("font:")]
        if font:
            raised = re.sub(r"(\d+)px", raise_size, font[0])
            fonts.append(f"{selectors.strip()} {{ {raised}; }}")
    return "\n".join(fonts)


def working_area(root):
    """The part of the window the controls cover, from its top-left corner."""
    right = bottom = 0
    for child in root.findall("widget"):
        x, y, width, height = geometry(child)
        right, bottom = max(right, x + width), max(bottom, y + height)
    return right, bottom


def tab_order(form):
    stops = form.find("tabstops")
    return [stop.text.strip() for stop in stops.findall("tabstop")] if stops is not None else []


def inline_script(path):
    script = Path(path).read_text(encoding="utf-8")
    if re.search(r"</script", script, re.I):
        fail(f"{path}: holds '</script', which would end the page's script early")
    return script


# ---- one byte per character ----------------------------------------------------------------
# The page is written in ASCII, every other character as an escape of its context: a browser then
# reads the whole file as one-byte text. Chromium decoded the file with its few dozen umlauts and
# quotation marks about 90 ms slower than the same file in plain ASCII.

def ascii_markup(text):
    """HTML text and attributes: numeric character references."""
    return text.encode("ascii", "xmlcharrefreplace").decode("ascii")


def ascii_script(text):
    """JavaScript: \\u escapes, which mean the same character in strings, regular expressions,
    names and comments alike."""
    def escape(char):
        units = char.encode("utf-16-be")
        return "".join(f"\\u{int.from_bytes(units[i:i + 2], 'big'):04x}"
                       for i in range(0, len(units), 2))
    return "".join(c if ord(c) < 128 else escape(c) for c in text)


def ascii_style(text):
    """CSS: six-digit escapes, which end by their length, so the next letter stays a letter."""
    return "".join(c if ord(c) < 128 else f"\\{ord(c):06x}" for c in text)


def packed_module(path):
    """The WebAssembly gzip-compressed (with no time stamp, so every build writes the same page),
    as base64: a third of its size as it is."""
    data = gzip.compress(Path(path).read_bytes(), compresslevel=9, mtime=0)
    return base64.b64encode(data).decode("ascii")


def build_page(args):
    form = ET.parse(args.ui).getroot()
    root = form.find("widget")
    name = root.get("name")
    stops = tab_order(form)
    narrow = json.loads(Path(args.narrow).read_text(encoding="utf-8"))
    headings = {view: string_property(root, "windowTitle", "") if text == "@windowTitle" else text
                for view, text in narrow.get("headings", {}).items()}
    page = Page(Pictures(args.pictures), stops, headings)
    page.children(root)
    if page.focus_order != [name for name in stops if name in page.focus_order]:
        fail(f"the tab order {stops} cannot be the document's order: "
             f"its stops in different boxes interleave ({page.focus_order})")

    width, height = working_area(root)
    colour = window_colour(root)
    sheet = string_property(root, "styleSheet", "")
    style = "\n".join([
        font_faces(args.font_regular, args.font_bold),
        Path(args.style).read_text(encoding="utf-8"),
        # The window's colour on the screen only: printed, the sheet is white paper, whatever
        # the reader's "background graphics" setting.
        f"@media screen {{ html, body, #StartMessage {{ background-color: rgb{colour}; }} }}",
        f"#{name} {{ width: {width}px; height: {height}px; }}",
        translate_stylesheet(sheet, f"#{name}"),
        "\n".join(page.css),
        hit_area_css(root, width, height),
        narrow_css(root, narrow, sheet),
    ])

    script = inline_script(args.script)
    start_script = inline_script(args.start_script)
    load_script = inline_script(args.load_script)

    template = ascii_markup(Path(args.template).read_text(encoding="utf-8"))
    fields = {
        "TITLE": ascii_markup(html.escape(string_property(root, "windowTitle", ""))),
        # A page for a class's task starts as "#aufgabe" would start it, without a fragment.
        "START": ' data-start="aufgabe"' if args.task else "",
        "LICENCE": ascii_markup(licence_comment(args.font_licence)),
        "STYLE": ascii_style(style),
        "FORM_NAME": name,
        "FORM": ascii_markup("\n".join(page.markup)),
        "SCRIPT": ascii_script(script),
        "START_SCRIPT": ascii_script(start_script),
        "LOAD_SCRIPT": ascii_script(load_script),
        "MODULE": packed_module(args.module),
    }
    for key in re.findall(r"@(\w+)@", template):
        if key not in fields:
            fail(f"{args.template}: unknown field @{key}@")
    return re.sub(r"@(\w+)@", lambda m: fields[m.group(1)], template)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ui", required=True, help="the form description, Unit1.ui")
    parser.add_argument("--narrow", required=True,
                        help="the arrangement for narrow screens, Unit1.narrow.json")
    parser.add_argument("--template", required=True, help="the page's HTML template")
    parser.add_argument("--style", required=True, help="the controls' look, CSS")
    parser.add_argument("--script", required=True, help="the emscripten build's JavaScript")
    parser.add_argument("--module", required=True, help="the emscripten build's WebAssembly")
    parser.add_argument("--load-script", required=True,
                        help="the script in the head that compiles the WebAssembly early")
    parser.add_argument("--start-script", required=True,
                        help="the script that explains a failed start, run before the program")
    parser.add_argument("--pictures", action="append", required=True,
                        help="a folder to look for pictures in; the first that has one wins")
    parser.add_argument("--font-regular", required=True, help="the page's regular face, WOFF2")
    parser.add_argument("--font-bold", required=True, help="the page's bold face, WOFF2")
    parser.add_argument("--font-licence", required=True, help="the fonts' copyright and licence")
    parser.add_argument("--task", action="store_true",
                        help="write the page that starts as a task for the class")
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    try:
        page = build_page(args)
    except FormError as error:
        print(f"make_web_page: {error}", file=sys.stderr)
        return 1
    Path(args.output).write_text(page, encoding="ascii")
    return 0


if __name__ == "__main__":
    sys.exit(main())
