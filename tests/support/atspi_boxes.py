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
import os
import sys

# The shared module lies beside this script; no compiled copy of it is left
# in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_common  # noqa: E402

pyatspi = atspi_common.load_pyatspi("atspi_boxes")

# A box's list holds at most the national list of colleges; a longer list
# means something else was found.
MAX_ENTRIES = 2000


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
    window = atspi_common.wait_for_window("atspi_boxes", pid, window_name, seconds)
    if window is None:
        return 2
    boxes = atspi_common.objects_below(window, pyatspi.ROLE_COMBO_BOX)
    json.dump([describe(box) for box in boxes], sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
