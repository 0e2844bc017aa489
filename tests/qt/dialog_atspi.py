#!/usr/bin/python3
# Drives Starquill's settings dialog through the accessibility tree (AT-SPI), as a
# screen reader user would: finds controls by role and accessible name, reads and
# changes them, and presses buttons. Steps, in order, on the command line:
#   check ROLE NAME on|off   the control's checked state must be as given
#   value NAME N             the spin box's value must be N
#   toggle ROLE NAME         its action (a click)
#   set NAME N               sets the spin box's value
#   press NAME               presses the push button
#   enabled ROLE NAME yes|no the control takes input or not
#   label TEXT               a label shows the text
#   within TITLE             the steps after it look only in the window of that title
#                            (waiting for it); "within -" in the whole program again
# Waits up to 30 seconds for the dialog to appear; exits 1 with one line on a failure.
import sys
import time

import pyatspi


def fail(message):
    print("dialog_atspi: " + message, file=sys.stderr)
    sys.exit(1)


def find_application():
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and (app.name or "").lower() == "starquill":
                # The dialog's controls are in the tree once its window is.
                if find(app, "push button", "OK") is not None:
                    return app
        time.sleep(0.2)
    fail("no Starquill dialog in the accessibility tree")


def find(root, role, name):
    return pyatspi.findDescendant(root, lambda a: a is not None and a.getRoleName() == role and a.name == name)


def control(scope, role, name):
    found = find(scope, role, name)
    if found is None:
        names = sorted({f"{a.getRoleName()}: {a.name}" for a in pyatspi.findAllDescendants(scope, lambda a: a is not None and a.name)})
        fail(f"no {role} named '{name}'; the tree has: " + "; ".join(names))
    return found


def window(app, title):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = pyatspi.findDescendant(
            app, lambda a: a is not None and a.getRoleName() in ("dialog", "frame", "window", "alert") and a.name == title)
        if found is not None:
            return found
        time.sleep(0.2)
    fail(f"no window '{title}'")


def main(steps):
    app = find_application()
    scope = app
    i = 0
    while i < len(steps):
        step = steps[i]
        if step == "within":
            scope = app if steps[i + 1] == "-" else window(app, steps[i + 1])
            i += 2
            continue
        if step == "check":
            role, name, want = steps[i + 1 : i + 4]
            checked = control(scope, role, name).getState().contains(pyatspi.STATE_CHECKED)
            if checked != (want == "on"):
                fail(f"{role} '{name}' is {'on' if checked else 'off'}, not {want}")
            i += 4
        elif step == "value":
            name, want = steps[i + 1 : i + 3]
            value = control(scope, "spin button", name).queryValue().currentValue
            if int(value) != int(want):
                fail(f"spin button '{name}' holds {value}, not {want}")
            i += 3
        elif step == "toggle":
            role, name = steps[i + 1 : i + 3]
            control(scope, role, name).queryAction().doAction(0)
            i += 3
        elif step == "set":
            name, value = steps[i + 1 : i + 3]
            control(scope, "spin button", name).queryValue().currentValue = float(value)
            i += 3
        elif step == "enabled":
            role, name, want = steps[i + 1 : i + 4]
            enabled = control(scope, role, name).getState().contains(pyatspi.STATE_ENABLED)
            if enabled != (want == "yes"):
                fail(f"{role} '{name}' is {'enabled' if enabled else 'disabled'}")
            i += 4
        elif step == "label":
            control(scope, "label", steps[i + 1])
            i += 2
        elif step == "press":
            control(scope, "push button", steps[i + 1]).queryAction().doAction(0)
            i += 2
        else:
            fail("unknown step " + step)


main(sys.argv[1:])
