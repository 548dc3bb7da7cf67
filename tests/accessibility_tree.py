#!/usr/bin/python3
"""Prints a running program's accessibility tree as a screen reader sees it over AT-SPI.

Meant to be started by tests/accessibility_tree.sh, which provides the X display, the session
bus and the accessibility bus and checks what it prints; it can also be pointed at a program on
an ordinary desktop.

One line per accessible, indented two spaces per level:

    role "name" (x, y, w, h) [states] text='...' id=...

where role is named after pyatspi's constant for it ("push button" for ROLE_PUSH_BUTTON).

Extents are relative to the top-level window they belong to; that window's own line ends with
its corner on the screen. States shown are the ones a screen reader
speaks for these controls: checked/unchecked for anything checkable, focused, disabled. For text
fields the text is shown when it differs from the name; id is the accessible id (Qt reports the
widget's object name there) when there is one.

--click X,Y clicks the main window at that window-relative point (through xdotool) before the tree
is read. --watch-names SECONDS listens for name changes, clicks the "次の組合せ" button and prints
every name change that arrives within that many seconds, with the name it had before.
--screenshot FILE saves a picture of the main window (through ImageMagick's import).
--text-queries asks every text field every text query: the text at, before and after each offset
from 0 to its length by character, word, sentence and line (as their starts and ends), and the
character at each offset; each must answer within --query-limit seconds with what a field of one
word must answer. A line "text query failed: ..." tells each that did not; after a query that got
no answer at all, the program is taken to hang and no more are asked.
"""

import argparse
import pathlib
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
import form_places  # noqa: E402

NEXT_BUTTON = form_places.centre("Button3")  # "次の組合せ", window-relative


def log(message):
    print(f"accessibility-tree: {message}", file=sys.stderr, flush=True)


def find_application(pid, name, timeout):
    """Waits until the program is on the AT-SPI desktop with at least one window."""
    deadline = time.monotonic() + timeout
    seen = []
    while time.monotonic() < deadline:
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            seen = []
            for app in desktop:
                if app is None:
                    continue
                try:
                    app_pid = app.get_process_id()
                except GLib.Error:
                    app_pid = -1
                seen.append(f"{app.name!r} pid {app_pid}")
                if (pid and app_pid == pid) or (not pid and name and app.name == name):
                    if app.childCount > 0:
                        return app
        except GLib.Error as error:
            seen = [f"(desktop not readable yet: {error.message})"]
        time.sleep(0.25)
    log(f"the program did not appear on the accessibility bus within {timeout:g} s")
    log("applications seen: " + (", ".join(seen) if seen else "none"))
    return None


def no_cache(app):
    # States and names must be read fresh after a click, not from libatspi's cache.
    try:
        app.set_cache_mask(Atspi.Cache.NONE)
    except (AttributeError, GLib.Error):
        pass


def role_of(accessible):
    # By pyatspi's constant for the role (ROLE_PUSH_BUTTON as "push button"), the number a screen
    # reader such as Orca compares with; AT-SPI's own name for a role is wording that changes
    # (at-spi2-core 2.56 calls the push button "button").
    role = int(accessible.getRole())
    try:
        return str(pyatspi.Role(role)).removeprefix("ROLE_").lower().replace("_", " ")
    except KeyError:
        return f"role {role}"


def extents_of(accessible, origin):
    # Screen extents less the top-level window's corner: Qt only makes extents window-relative
    # below an accessible with the window role, which a plain top-level widget does not have.
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width <= 0 and box.height <= 0:
            return f"({box.x}, {box.y}, {box.width}, {box.height})"
        return f"({box.x - origin[0]}, {box.y - origin[1]}, {box.width}, {box.height})"
    except NotImplementedError:
        return ""
    except GLib.Error:
        return "(extents unreadable)"


def states_of(accessible):
    states = accessible.getState()
    shown = []
    if states.contains(pyatspi.STATE_CHECKABLE) or accessible.getRole() in (
        pyatspi.ROLE_RADIO_BUTTON,
        pyatspi.ROLE_CHECK_BOX,
        pyatspi.ROLE_TOGGLE_BUTTON,
        pyatspi.ROLE_CHECK_MENU_ITEM,
        pyatspi.ROLE_RADIO_MENU_ITEM,
    ):
        shown.append("checked" if states.contains(pyatspi.STATE_CHECKED) else "unchecked")
    if states.contains(pyatspi.STATE_FOCUSED):
        shown.append("focused")
    if not states.contains(pyatspi.STATE_ENABLED):
        shown.append("disabled")
    if accessible.getRole() == pyatspi.ROLE_TEXT or states.contains(pyatspi.STATE_EDITABLE):
        if not states.contains(pyatspi.STATE_EDITABLE):
            shown.append("read-only")
    return f"[{', '.join(shown)}]" if shown else ""


TEXT_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON,
              pyatspi.ROLE_PASSWORD_TEXT)

def text_of(accessible):
    if accessible.getRole() not in TEXT_ROLES:
        return ""
    try:
        text = accessible.queryText()
        content = text.getText(0, text.characterCount)
    except (NotImplementedError, GLib.Error):
        return ""
    return "" if content == accessible.name else f"text={content!r}"


def id_of(accessible):
    try:
        ident = accessible.get_accessible_id()
    except (AttributeError, GLib.Error):
        return ""
    return f"id={ident}" if ident else ""


def describe(accessible, origin):
    name = accessible.name or ""
    parts = [role_of(accessible), '"' + name.replace('"', '\\"') + '"']
    parts += [extents_of(accessible, origin), states_of(accessible), text_of(accessible),
              id_of(accessible)]
    description = accessible.description
    if description:
        parts.append(f"description={description!r}")
    return " ".join(part for part in parts if part)


def window_origin(accessible):
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y
    except (NotImplementedError, GLib.Error):
        return 0, 0


def print_tree(accessible, depth=0, origin=(0, 0), limit=40):
    if accessible is None:
        print("  " * depth + "(missing child)")
        return
    if depth == 1:
        origin = window_origin(accessible)
    try:
        line = describe(accessible, origin)
        if depth == 1:
            line += f" screen-origin=({origin[0]}, {origin[1]})"
    except GLib.Error as error:
        line = f"(unreadable: {error.message})"
    print("  " * depth + line, flush=True)
    if depth >= limit:
        return
    try:
        children = list(accessible)
    except GLib.Error:
        return
    for child in children:
        print_tree(child, depth + 1, origin, limit)


def main_window(pid):
    """The X id of the program's visible titled window, through xdotool."""
    result = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."],
        capture_output=True, text=True, check=False)
    ids = result.stdout.split()
    return ids[0] if ids else None


def click(pid, x, y):
    window = main_window(pid)
    if window is None:
        log("no visible window of the program to click")
        return False
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y),
                    "click", "1"], check=True)
    log(f"clicked window {window} at ({x}, {y})")
    return True


def names_below(accessible, found=None):
    found = {} if found is None else found
    try:
        found[accessible] = accessible.name
        for child in accessible:
            if child is not None:
                names_below(child, found)
    except GLib.Error:
        pass
    return found


def watch_names(app, pid, seconds):
    events = []
    before = names_below(app)

    def on_event(event):
        source = event.source
        try:
            where = f'{role_of(source)} "{source.name}"' if source is not None else "(no source)"
            ident = id_of(source) if source is not None else ""
        except GLib.Error:
            where, ident = "(source gone)", ""
        new_name = event.any_data if isinstance(event.any_data, str) else source.name
        old_name = before.get(source)
        was = f' (was "{old_name}")' if old_name is not None else ""
        if source is not None:
            before[source] = new_name
        events.append(f'{where}{" " + ident if ident else ""} -> "{new_name}"{was}')
        print(f"  event {event.type}: {events[-1]}", flush=True)

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name")

    def do_click():
        print(f"clicking 次の組合せ at {NEXT_BUTTON}", flush=True)
        click(pid, *NEXT_BUTTON)
        return False

    def stop():
        pyatspi.Registry.stop()
        return False

    # Give the program a moment to learn about the new listener before clicking.
    GLib.timeout_add(700, do_click)
    GLib.timeout_add(700 + int(seconds * 1000), stop)
    print(f"watching accessible-name changes for {seconds:g} s", flush=True)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, "object:property-change:accessible-name")
    print(f"name changes received: {len(events)}", flush=True)


BOUNDARIES = ("CHAR", "WORD_START", "WORD_END", "SENTENCE_START", "SENTENCE_END", "LINE_START",
              "LINE_END")


def text_fields(accessible):
    found = []
    if accessible.getRole() in TEXT_ROLES:
        found.append(accessible)
    for child in accessible:
        if child is not None:
            found += text_fields(child)
    return found


def expected_answer(text, query, boundary, offset):
    """(text, start, end) that a query must answer on a field whose text is one word.

    The item at an offset is its character, or none (empty, at the end) past the last one; by
    word, sentence and line it is the whole text, at every offset up to and with the end. The
    item before or after is the neighbouring character, or empty at the near end of the text
    where there is none.
    """
    length = len(text)
    if boundary == "CHAR":
        at = (offset, offset + 1) if offset < length else (length, length)
    else:
        at = (0, length)
    if query == "at":
        start, end = at
    elif query == "before":
        has_neighbour = boundary == "CHAR" and at[0] > 0
        start, end = (at[0] - 1, at[0]) if has_neighbour else (at[0], at[0])
    else:
        has_neighbour = boundary == "CHAR" and at[1] < length
        start, end = (at[1], at[1] + 1) if has_neighbour else (length, length)
    return text[start:end], start, end


class NoAnswer(Exception):
    """The program answered a query with nothing: it hangs."""


def ask_text_queries(accessible, limit):
    """Asks one field every query; prints a line for each that fails and returns how many did.

    Raises NoAnswer when a query got no answer at all.
    """
    name = accessible.name
    try:
        text_interface = accessible.queryText()
        text = text_interface.getText(0, -1)
    except (NotImplementedError, GLib.Error):
        print(f'text query failed: "{name}" has no readable text')
        return 1
    if not text.isascii() or not text.isdigit():
        print(f'text query failed: "{name}" holds {text!r}, not one word of digits')
        return 1
    methods = {"at": text_interface.getTextAtOffset, "before": text_interface.getTextBeforeOffset,
               "after": text_interface.getTextAfterOffset}
    queries = [(query, boundary, offset) for query in methods for boundary in BOUNDARIES
               for offset in range(len(text) + 1)]
    queries += [("character", None, offset) for offset in range(len(text) + 1)]
    failures = 0
    slowest = 0.0
    for query, boundary, offset in queries:
        asked = f"{query} {boundary + ' ' if boundary else ''}at offset {offset}"
        started = time.monotonic()
        try:
            if query == "character":
                answer = text_interface.getCharacterAtOffset(offset)
                right = ord(text[offset]) if offset < len(text) else 0
            else:
                boundary_type = getattr(pyatspi, "TEXT_BOUNDARY_" + boundary)
                answer = tuple(methods[query](offset, boundary_type))
                right = expected_answer(text, query, boundary, offset)
        except GLib.Error as error:
            print(f'text query failed: "{name}" {text!r}: {asked}: no answer ({error.message}); '
                  "no more are asked")
            raise NoAnswer from error
        took = time.monotonic() - started
        slowest = max(slowest, took)
        if answer != right:
            print(f'text query failed: "{name}" {text!r}: {asked}: {answer!r}, not {right!r}')
            failures += 1
        if took > limit:
            print(f'text query failed: "{name}" {text!r}: {asked}: took {took * 1000:.0f} ms')
            failures += 1
    print(f'text queries on "{name}" {text!r}: {len(queries)} asked, {failures} failed, '
          f"slowest {slowest * 1000:.1f} ms", flush=True)
    return failures


def point(text):
    try:
        x, y = (int(part) for part in text.split(","))
    except ValueError:
        raise argparse.ArgumentTypeError("expected X,Y") from None
    return x, y


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pid", type=int, default=0, help="process id of the program")
    parser.add_argument("--name", default="", help="application name, when no pid is given")
    parser.add_argument("--timeout", type=float, default=15.0)
    parser.add_argument("--click", "--after-click", type=point, metavar="X,Y",
                        help="click here (window-relative) before reading the tree")
    parser.add_argument("--watch-names", type=float, metavar="SECONDS",
                        help="click 次の組合せ and print the name changes that follow")
    parser.add_argument("--screenshot", metavar="FILE",
                        help="save a picture of the main window (after the click, if any)")
    parser.add_argument("--text-queries", action="store_true",
                        help="ask every text field every text query (see above)")
    parser.add_argument("--query-limit", type=float, default=0.1,
                        help="seconds a text query may take")
    parser.add_argument("--settle", type=float, default=0.5,
                        help="seconds to wait after a click before reading")
    args = parser.parse_args()
    if not args.pid and not args.name:
        parser.error("give --pid or --name")

    app = find_application(args.pid, args.name, args.timeout)
    if app is None:
        return 1
    no_cache(app)
    # The tree appears as soon as the window does; let its first layout finish.
    time.sleep(args.settle)

    if args.click:
        if not click(args.pid or app.get_process_id(), *args.click):
            return 1
        time.sleep(args.settle)
        print(f"tree after a click at {args.click[0]},{args.click[1]}:")
    if args.screenshot:
        window = main_window(args.pid or app.get_process_id())
        subprocess.run(["import", "-window", window, args.screenshot], check=True)
        log(f"window {window} saved as {args.screenshot}")
    print_tree(app)

    failures = 0
    if args.text_queries:
        # A query that never returns fails after a second, rather than after D-Bus's 25.
        Atspi.set_timeout(1000, 1000)
        try:
            for field in text_fields(app):
                failures += ask_text_queries(field, args.query_limit)
        except NoAnswer:
            return 1
    if args.watch_names is not None:
        watch_names(app, args.pid or app.get_process_id(), args.watch_names)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
