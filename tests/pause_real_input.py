#!/usr/bin/python3
"""Real X input to the main window during the automatic display's pauses, made through XTest
and timed and read back from the window's pixels in one process, so that no tool's start-up
counts in a time.

    pause_real_input.py stop-then-next WINDOW
        Clicks 停止, then 次の組合せ, and prints the milliseconds from the release of 停止
        (once the server has it) to the serial number field's first change.
    pause_real_input.py click WINDOW NAME
        Clicks the control and prints the wall clock in milliseconds at the release.
    pause_real_input.py keys WINDOW KEY...
        Presses and releases each key in turn (X key names, "shift+Tab" with Shift held) and
        prints the wall clock in milliseconds at the last release.
    pause_real_input.py keys-then-next WINDOW KEY...
        The keys, then a click on 次の組合せ; prints the milliseconds from the last key's
        release to the serial number field's first change.
    pause_real_input.py menu-holds WINDOW SECONDS
        While a run steps: right after a step, a right-click on the interval field opens its
        menu, which is kept open for SECONDS and closed by Escape. Prints how many times the
        serial number field changed while the menu was open, and the milliseconds from the
        Escape to its next change, as "steps N" and "stepped-after M".
    pause_real_input.py scroll WINDOW
        In the window shrunk below its controls and scrolled to the top, while a run steps:
        right after a step, three wheel notches down over a label; then, right after a later
        step, a double-click on the vertical bar's down arrow. Prints how far each moved the
        view, as "wheel N" and "double-click N", read from the pixels (the part of the form
        right of the serial number field and below the cards, which a run leaves alone).
"""

import pathlib
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
import form_places  # noqa: E402

# The part of the form compared to find the view's offset, and the room left for the bars
# (16 pixels thick on Linux, as many as Windows' metrics say there).
STATIC_LEFT, STATIC_TOP = 106, 60
BAR_ROOM = 20
BAR_EXTENT = 16


class Window:
    def __init__(self, window_id):
        self.display = display.Display()
        self.window = self.display.create_resource_object("window", window_id)
        self.root = self.display.screen().root

    def size(self):
        geometry = self.window.get_geometry()
        return geometry.width, geometry.height

    def pixels(self, x, y, width, height):
        """The rows of a part of the window, as bytes each."""
        image = self.window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        row = len(image.data) // height
        return [bytes(image.data[i * row:(i + 1) * row]) for i in range(height)]

    # The server gives a button event the pointer's place when it handles it, which can be
    # after a later move: each step waits a moment, as a hand does.
    def move_to(self, x, y):
        place = self.root.translate_coords(self.window, x, y)
        xtest.fake_input(self.display, X.MotionNotify, x=place.x, y=place.y)
        self.display.sync()
        time.sleep(0.03)

    def button(self, number, presses=1):
        """Presses and releases the button; returns the monotonic and the wall clock at the
        last release."""
        for _ in range(presses):
            xtest.fake_input(self.display, X.ButtonPress, number)
            self.display.sync()
            time.sleep(0.03)
            xtest.fake_input(self.display, X.ButtonRelease, number)
            self.display.sync()
            released = time.monotonic(), time.time()
            time.sleep(0.03)
        return released

    def click(self, x, y):
        self.move_to(x, y)
        return self.button(1)

    def keycode(self, name):
        return self.display.keysym_to_keycode(XK.string_to_keysym(name))

    def keys(self, names):
        """Presses and releases each key, a hand's moment apart, with Shift held where the name
        asks for it; returns the monotonic and the wall clock at the last release."""
        for name in names:
            shifted = name.startswith("shift+")
            code = self.keycode(name.removeprefix("shift+"))
            strokes = [(X.KeyPress, code), (X.KeyRelease, code)]
            if shifted:
                shift = self.keycode("Shift_L")
                strokes = [(X.KeyPress, shift), *strokes, (X.KeyRelease, shift)]
            for kind, key in strokes:
                xtest.fake_input(self.display, kind, key)
                self.display.sync()
                if kind == X.KeyRelease:
                    released = time.monotonic(), time.time()
                time.sleep(0.03)
        return released


def serial_field(window, offset=0):
    """The serial number field's pixels, where the view shows it."""
    x, y, width, height = form_places.geometry("Edit1")
    return window.pixels(x, y - offset, width, height)


def wait_for_change(read, timeout):
    """Seconds until read() gives something else than at first, or None after timeout."""
    start = time.monotonic()
    first = read()
    while time.monotonic() - start < timeout:
        if read() != first:
            return time.monotonic() - start
        time.sleep(0.002)
    return None


def differing_pixels(rows, top, offset, left, right):
    """How many pixels of the static part differ from `top` with the view `offset` down, and
    how many were compared."""
    differing = compared = 0
    for y in range(max(STATIC_TOP, offset), len(top)):
        now, then = rows[y - offset], top[y]
        if now[left * 4:right * 4] != then[left * 4:right * 4]:
            differing += sum(now[x * 4:x * 4 + 4] != then[x * 4:x * 4 + 4]
                             for x in range(left, right))
        compared += right - left
    return differing, compared


def view_offset(window, top):
    """How far down the view is scrolled, found by matching its static part against `top`, the
    same window's pixels at the top. A button cut by the view's edge can differ in a corner
    pixel or two, so the offset is the one that matches all but a few pixels, and no other
    comes near."""
    width, height = window.size()
    rows = window.pixels(0, 0, width, height - BAR_ROOM)
    shares = sorted(
        (differing / compared, offset)
        for offset in range(len(top) - 40)
        for differing, compared in [differing_pixels(rows, top, offset, STATIC_LEFT,
                                                     width - BAR_ROOM)])
    (best, offset), (second, _) = shares[0], shares[1]
    return offset if best < 0.001 and second > 0.01 else f"unknown (best match {best:.2%})"


def stop_then_next(window, stop=None):
    """Stops the run by a click on 停止, or by `stop`, which returns the monotonic clock when
    it is done, then clicks 次の組合せ."""
    before = serial_field(window)
    if stop is None:
        released, _ = window.click(*form_places.centre("Button5"))
    else:
        released = stop()
    window.click(*form_places.centre("Button3"))
    while time.monotonic() - released < 5:
        if serial_field(window) != before:
            print(round((time.monotonic() - released) * 1000))
            return 0
        time.sleep(0.002)
    print("the serial number did not change within 5 s of the stop")
    return 1


def menu_holds(window, seconds):
    if wait_for_change(lambda: serial_field(window), 5) is None:
        print("the run did not step")
        return 1
    window.move_to(*form_places.centre("Edit2"))
    window.button(3)
    time.sleep(0.3)
    steps, last, opened = 0, serial_field(window), time.monotonic()
    while time.monotonic() - opened < seconds:
        if (now := serial_field(window)) != last:
            steps, last = steps + 1, now
        time.sleep(0.005)
    print(f"steps {steps}")
    closed = window.keys(["Escape"])[0]
    after = wait_for_change(lambda: serial_field(window), 5)
    print("stepped-after " + ("none" if after is None
                              else str(round((time.monotonic() - closed) * 1000))))
    return 0


def scroll(window):
    width, height = window.size()
    top = window.pixels(0, 0, width, height - BAR_ROOM)
    # Right after a step, so that the input falls in the pause that follows.
    if wait_for_change(lambda: serial_field(window), 5) is None:
        print("the run did not step")
        return 1
    window.move_to(*form_places.centre("Label1"))
    window.button(5, presses=3)
    time.sleep(1.5)
    wheel = view_offset(window, top)
    print(f"wheel {wheel}")
    if not isinstance(wheel, int) or wait_for_change(lambda: serial_field(window, wheel), 5) is None:
        print("the run did not step after the wheel")
        return 1
    window.move_to(width - BAR_EXTENT // 2, height - BAR_EXTENT - BAR_EXTENT // 2)
    window.button(1, presses=2)
    time.sleep(1.5)
    after = view_offset(window, top)
    print(f"double-click {after - wheel if isinstance(after, int) else after}")
    return 0


def main(arguments):
    command, window = arguments[0], Window(int(arguments[1], 0))
    if command == "stop-then-next":
        return stop_then_next(window)
    if command == "click":
        _, released = window.click(*form_places.centre(arguments[2]))
        print(round(released * 1000))
        return 0
    if command == "keys":
        _, released = window.keys(arguments[2:])
        print(round(released * 1000))
        return 0
    if command == "keys-then-next":
        return stop_then_next(window, lambda: window.keys(arguments[2:])[0])
    if command == "menu-holds":
        return menu_holds(window, float(arguments[2]))
    if command == "scroll":
        return scroll(window)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
