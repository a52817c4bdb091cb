#!/usr/bin/python3
"""Reads chosen objects of one window of a running program over the
accessibility bus (AT-SPI), as a screen reader reads them, and prints them as
one JSON list on standard output, in the order asked: for each its name and
its description, or null when the window holds no such object.

usage: atspi_objects.py PROCESS-ID WINDOW-NAME SECONDS QUERY...

A QUERY is "button:NAME" (the first push button of that name) or
"cell:TABLE:ROW:COLUMN" (the cell of the first table of that name, ROW and
COLUMN from 0 as the table interface counts them).

Waits up to SECONDS for the program and its window to appear on the bus.
Exit status 0 with the list; otherwise a message on standard error: 2 when
the program or the window did not appear in time, 3 when pyatspi is missing.
"""
import json
import sys
import time

try:
    import pyatspi
except ImportError:
    print("atspi_objects: python3-pyatspi is not installed", file=sys.stderr)
    sys.exit(3)

# A window's tree is not deeper than this; a deeper one means something else.
MAX_DEPTH = 12


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue  # an application that went away meanwhile
    return None


def find_window(app, name):
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None and window.name == name:
            return window
    return None


def find(node, role, name, depth=0):
    """The first object of the role and name below node; a table's cells are
    not searched."""
    if node is None or depth > MAX_DEPTH:
        return None
    if node.getRole() == role and node.name == name:
        return node
    if node.getRole() == pyatspi.ROLE_TABLE:
        return None
    for index in range(node.childCount):
        found = find(node.getChildAtIndex(index), role, name, depth + 1)
        if found is not None:
            return found
    return None


def read(window, query):
    kind, _, rest = query.partition(":")
    if kind == "button":
        found = find(window, pyatspi.ROLE_PUSH_BUTTON, rest)
    elif kind == "cell":
        table_name, row, column = rest.rsplit(":", 2)
        table = find(window, pyatspi.ROLE_TABLE, table_name)
        found = table.queryTable().getAccessibleAt(int(row), int(column)) if table is not None else None
    else:
        raise ValueError("unknown query %r" % query)
    if found is None:
        return None
    return {"name": found.name, "description": found.description}


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 1
    pid, window_name, seconds = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
    # No single call may wait longer than the whole read.
    pyatspi.setTimeout(int(seconds * 1000), int(seconds * 1000))
    deadline = time.monotonic() + seconds
    app = window = None
    while time.monotonic() < deadline:
        app = find_application(pid)
        window = find_window(app, window_name) if app is not None else None
        if window is not None:
            break
        time.sleep(0.1)
    if app is None:
        print("atspi_objects: no program with process id %d on the accessibility bus after %g s"
              % (pid, seconds), file=sys.stderr)
        return 2
    if window is None:
        print("atspi_objects: the program shows no window named %r on the accessibility bus after %g s"
              % (window_name, seconds), file=sys.stderr)
        return 2
    json.dump([read(window, query) for query in sys.argv[4:]], sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
