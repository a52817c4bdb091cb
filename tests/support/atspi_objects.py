#!/usr/bin/python3
"""Reads chosen objects of one window of a running program over the
accessibility bus (AT-SPI), as a screen reader reads them, and prints them as
one JSON list on standard output, in the order asked: for each its name, its
description, its role and its states (names as pyatspi gives them: "check
box", "checked"), or null when the window holds no such object.

usage: atspi_objects.py PROCESS-ID WINDOW-NAME SECONDS QUERY...

A QUERY is "button:NAME" (the first push button of that name) or
"cell:TABLE:ROW:COLUMN" (the cell of the first table of that name, ROW and
COLUMN from 0 as the table interface counts them).

Waits up to SECONDS for the program and its window to appear on the bus.
Exit status 0 with the list; otherwise a message on standard error: 2 when
the program or the window did not appear in time, 3 when pyatspi is missing.
"""
import json
import os
import sys

# The shared module lies beside this script; no compiled copy of it is left
# in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_common  # noqa: E402

pyatspi = atspi_common.load_pyatspi("atspi_objects")


def find(window, role, name):
    """The first object of the role and name in window; a table's cells are
    not searched."""
    for found in atspi_common.objects_below(window, role, leaves=(pyatspi.ROLE_TABLE,)):
        if found.name == name:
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
    return {"name": found.name, "description": found.description, "role": found.getRoleName(),
            "states": [pyatspi.stateToString(state) for state in found.getState().getStates()]}


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 1
    pid, window_name, seconds = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
    window = atspi_common.wait_for_window("atspi_objects", pid, window_name, seconds)
    if window is None:
        return 2
    json.dump([read(window, query) for query in sys.argv[4:]], sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
