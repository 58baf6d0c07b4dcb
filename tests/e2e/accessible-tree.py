"""Reads the window program's accessible tree through AT-SPI, as a screen reader does, and checks
the role, name, description and states of every control before and after a drawing, and the
events that tell of the drawing's start and end. Usage: accessible-tree.py REPORT_FILE

The program must be running on the session's display with its accessibility bridge on; a key
press (Space, on the button that has the focus at start) is sent with xdotool. Prints one
FAIL line per wrong value and exits 1 when there was any; writes the tree, before and after, to
REPORT_FILE."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def find_application(name, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.1)
    return None


def walk(node, depth=0):
    yield node, depth
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, depth + 1)


STATES = {
    pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_BUSY: "busy",
    pyatspi.STATE_EDITABLE: "editable",
    pyatspi.STATE_CHECKED: "checked",
    pyatspi.STATE_SHOWING: "showing",
}


def states_of(node):
    state = node.getState()
    return {word for code, word in STATES.items() if state.contains(code)}


def describe(app):
    lines = []
    for node, depth in walk(app):
        words = " ".join(sorted(states_of(node)))
        lines.append(f"{'  ' * depth}{node.getRoleName()} '{node.name}' "
                     f"description '{node.description}' [{words}]")
    return lines


def by_role_and_name(app, role, name):
    for node, _ in walk(app):
        if node.getRole() == role and node.name == name:
            return node
    return None


def check(app, when, picture_description):
    expected = [
        # role, name, description, states it must have, states it must not have
        (pyatspi.ROLE_FRAME, "Vantrelle", "Draws the seed head of a sunflower", {"showing"}, set()),
        (pyatspi.ROLE_IMAGE, "Sunflower", picture_description, {"showing", "focusable"},
         {"busy"}),
        (pyatspi.ROLE_PUSH_BUTTON, "Draw Sunflower",
         "Draws 901 seeds with the turn and the style chosen above",
         {"showing", "focusable", "focused"}, set()),
        (pyatspi.ROLE_TEXT, "About Fibonacci numbers and \u03c6",
         "Explains the Fibonacci numbers, the golden ratio and the spirals of a sunflower",
         {"showing", "focusable", "editable"}, set()),
        (pyatspi.ROLE_PANEL, "Rotate for each seed",
         "How far each seed is turned from the one before", {"showing"}, set()),
        (pyatspi.ROLE_PANEL, "Style",
         "Seeds of one size on a square-root spiral, or seeds that grow on a linear spiral",
         {"showing"}, set()),
    ]
    for role, name, description, present, absent in expected:
        node = by_role_and_name(app, role, name)
        if node is None:
            fail(f"{when}: no {pyatspi.Role(role).value_nick} named '{name}'")
            continue
        if node.description != description:
            fail(f"{when}: '{name}' is described as '{node.description}', not '{description}'")
        states = states_of(node)
        if not present <= states or states & absent:
            fail(f"{when}: '{name}' has the states {sorted(states)}")
    # The options are radio buttons, the first of each group checked, texts as laid out.
    for name in ("360*Phi degrees", "360*(21/34) degress ", "360*(34/55) degrees",
                 "Fixed seed ", "Increasing "):
        if by_role_and_name(app, pyatspi.ROLE_RADIO_BUTTON, name) is None:
            fail(f"{when}: no radio button '{name}'")
    for name in ("360*Phi degrees", "Fixed seed "):
        node = by_role_and_name(app, pyatspi.ROLE_RADIO_BUTTON, name)
        if node is not None and "checked" not in states_of(node):
            fail(f"{when}: '{name}' is not checked")


def main():
    report = sys.argv[1]
    app = find_application("Vantrelle", 30)
    if app is None:
        fail("the program does not show on the accessibility bus")
        return 1
    # The focus reaches the button once the window is active.
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        button = by_role_and_name(app, pyatspi.ROLE_PUSH_BUTTON, "Draw Sunflower")
        if button is not None and "focused" in states_of(button):
            break
        time.sleep(0.1)
    before = describe(app)
    check(app, "before a drawing", "Empty")
    if any(node.getRole() == pyatspi.ROLE_NOTIFICATION and "showing" in states_of(node)
           for node, _ in walk(app)):
        fail("before a drawing: a notification shows")

    picture = by_role_and_name(app, pyatspi.ROLE_IMAGE, "Sunflower")
    events = []

    def on_event(event):
        source = event.source
        if source is None:
            return
        if source.name == "Sunflower" or source.getRole() == pyatspi.ROLE_NOTIFICATION:
            events.append((event.type, event.detail1))
            if event.type.startswith("object:state-changed:showing") and event.detail1 == 1:
                GLib.timeout_add(300, pyatspi.Registry.stop)

    kinds = ("object:state-changed:busy", "object:property-change:accessible-description",
             "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_event, *kinds)
    GLib.timeout_add(300, lambda: subprocess.call(["xdotool", "key", "space"]) and False)
    GLib.timeout_add(60000, pyatspi.Registry.stop)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, *kinds)

    # The end of the drawing is told by the picture's new description, and by a notification
    # that shows, which a screen reader speaks wherever the focus is. (Qt 6.4's bridge does not
    # pass on a change of the busy state, which a screen reader reads when it looks.)
    descriptions = [kind for kind, _ in events if kind.startswith("object:property-change")]
    shown = [kind for kind, detail in events
             if kind.startswith("object:state-changed:showing") and detail == 1]
    if len(descriptions) != 1 or len(shown) != 1:
        fail(f"the drawing's events were {events}")
    check(app, "after a drawing",
          "Sunflower of 901 seeds, each turned 360\u00b0 \u00d7 \u03c6 from the one before, "
          "seeds of one size on a square-root spiral")
    drawn = ("Sunflower of 901 seeds, each turned 360\u00b0 \u00d7 \u03c6 from the one before, "
             "seeds of one size on a square-root spiral")
    notice = by_role_and_name(app, pyatspi.ROLE_NOTIFICATION, drawn)
    if notice is None or "showing" not in states_of(notice):
        fail("after a drawing: no notification tells what the picture shows")
    if picture is not None and picture.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width != 425:
        fail("the picture is not 425 pixels wide")
    with open(report, "w", encoding="utf-8") as out:
        out.write("before a drawing:\n" + "\n".join(before) + "\n\nafter a drawing:\n" +
                  "\n".join(describe(app)) + "\n\nevents of the picture: " + repr(events) + "\n")
    return 1 if failures else 0


sys.exit(main())
