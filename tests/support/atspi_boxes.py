#!/usr/bin/python3
"""Reads the drop-down lists of one window of a running program over the
accessibility bus (AT-SPI), as a screen reader reads them, and prints them as
one JSON list on standard output: for each combo box its name, the names of
the labels it is labelled by, and the names of its list's entries and of the
selected ones.

usage: atspi_boxes.py PROCESS-ID WINDOW-NAME [SECONDS]

Waits up to SECONDS (default 15) for the program and its window to appear on
the bus. Exit status 0 with the list; otherwise a message on standard error:
2 when the program or the window did not appear in time, 3 when pyatspi is
missing.
"""
import json
import sys
import time

try:
    import pyatspi
except ImportError:
    print("atspi_boxes: python3-pyatspi is not installed", file=sys.stderr)
    sys.exit(3)

# A box's list holds at most the national list of colleges; deeper trees or
# longer lists mean something else was found.
MAX_DEPTH = 12
MAX_ENTRIES = 2000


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


def combo_boxes(node, depth=0):
    if node is None or depth > MAX_DEPTH:
        return
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        yield node
        return
    for index in range(node.childCount):
        yield from combo_boxes(node.getChildAtIndex(index), depth + 1)


def labels_of(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for index in range(relation.getNTargets()):
                names.append(relation.getTarget(index).name)
    return names


def list_of(box):
    for index in range(box.childCount):
        child = box.getChildAtIndex(index)
        if child is not None and child.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX):
            return child
    return None


def describe(box):
    entries, selected = [], []
    entry_list = list_of(box)
    if entry_list is not None:
        for index in range(min(entry_list.childCount, MAX_ENTRIES)):
            entry = entry_list.getChildAtIndex(index)
            if entry is None or entry.getRole() != pyatspi.ROLE_LIST_ITEM:
                continue
            entries.append(entry.name)
            if entry.getState().contains(pyatspi.STATE_SELECTED):
                selected.append(entry.name)
    return {"name": box.name, "labels": labels_of(box), "entries": entries, "selected": selected}


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 1
    pid, window_name = int(sys.argv[1]), sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 15.0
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
        print("atspi_boxes: no program with process id %d on the accessibility bus after %g s"
              % (pid, seconds), file=sys.stderr)
        return 2
    if window is None:
        print("atspi_boxes: the program shows no window named %r on the accessibility bus after %g s"
              % (window_name, seconds), file=sys.stderr)
        return 2
    json.dump([describe(box) for box in combo_boxes(window)], sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
