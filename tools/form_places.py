#!/usr/bin/python3
"""Where the main window's controls are, read from the form the program is built from.

    tools/form_places.py centre NAME     prints "X Y", the middle of the control
    tools/form_places.py geometry NAME   prints "WxH+X+Y", as ImageMagick and xdotool take it

Places are in the window's own pixels from the top-left corner of its client area (the group
box's controls with the group box's place added), as the window shows them on a screen of 96
pixels per inch. As a module: centre(name) and geometry(name) give tuples.
"""

import pathlib
import sys
import xml.etree.ElementTree as ElementTree

FORM = pathlib.Path(__file__).resolve().parent.parent / "ui" / "merivo_card_finder.ui"


def geometry(name, form=FORM):
    """(x, y, width, height) of the control named NAME, in the window's client area."""
    root = ElementTree.parse(form).getroot()
    window = root.find("widget")
    path = _path_to(window, name)
    if path is None:
        raise KeyError(f"no control named {name} in {form}")
    x = y = 0
    for widget in path[1:]:  # the window's own place is on the screen, not in it
        rect = widget.find("property[@name='geometry']/rect")
        left, top = int(rect.findtext("x")), int(rect.findtext("y"))
        x, y = x + left, y + top
    rect = path[-1].find("property[@name='geometry']/rect")
    return x, y, int(rect.findtext("width")), int(rect.findtext("height"))


def centre(name, form=FORM):
    """(x, y) of the middle of the control named NAME, in whole pixels."""
    x, y, width, height = geometry(name, form)
    return x + width // 2, y + height // 2


def _path_to(widget, name):
    if widget.get("name") == name:
        return [widget]
    for child in widget.findall("widget"):
        path = _path_to(child, name)
        if path is not None:
            return [widget] + path
    return None


def main(arguments):
    if len(arguments) != 2 or arguments[0] not in ("centre", "geometry"):
        print("usage: form_places.py centre|geometry NAME", file=sys.stderr)
        return 2
    what, name = arguments
    try:
        if what == "centre":
            print("%d %d" % centre(name))
        else:
            x, y, width, height = geometry(name)
            print(f"{width}x{height}+{x}+{y}")
    except KeyError as error:
        print(f"form_places: {error.args[0]}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
