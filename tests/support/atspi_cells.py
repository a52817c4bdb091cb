#!/usr/bin/python3
"""Reads cells of the tables of one window of a running program over the
accessibility bus (AT-SPI), as a screen reader reads them, and prints them as
one JSON list on standard output: for each cell asked for, the name the bus
carries for it ("" when the table or the cell is missing).

usage: atspi_cells.py PROCESS-ID WINDOW-NAME SECONDS REQUESTS

REQUESTS is a JSON list of {"table": TABLE-NAME, "row": ROW, "column": COLUMN}
(row and column from 0, as the table interface counts them). Waits up to
SECONDS for the program and its window to appear on the bus. Exit status 0
with the list; otherwise a message on standard error: 2 when the program or
the window did not appear in time, 3 when pyatspi is missing.
"""
import json
import sys
import time

try:
    import pyatspi
except ImportError:
    print("atspi_cells: python3-pyatspi is not installed", file=sys.stderr)
    sys.exit(3)

from atspi_boxes import find_application, find_window

MAX_DEPTH = 12


def tables(node, found, depth=0):
    # A table's cells are not walked: only the controls that hold them.
    if node is None or depth > MAX_DEPTH:
        return
    if node.getRole() == pyatspi.ROLE_TABLE:
        found.setdefault(node.name, node)
        return
    for index in range(node.childCount):
        tables(node.getChildAtIndex(index), found, depth + 1)


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 1
    pid, window_name, seconds = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
    requests = json.loads(sys.argv[4])
    pyatspi.setTimeout(int(seconds * 1000), int(seconds * 1000))
    deadline = time.monotonic() + seconds
    app = window = None
    while time.monotonic() < deadline:
        app = find_application(pid)
        window = find_window(app, window_name) if app is not None else None
        if window is not None:
            break
        time.sleep(0.1)
    if window is None:
        print("atspi_cells: the program shows no window named %r on the accessibility bus after %g s"
              % (window_name, seconds), file=sys.stderr)
        return 2
    found = {}
    tables(window, found)
    answers = []
    for request in requests:
        table = found.get(request["table"])
        cell = None
        if table is not None:
            cell = table.queryTable().getAccessibleAt(request["row"], request["column"])
        answers.append({"name": cell.name if cell is not None else ""})
    json.dump(answers, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
