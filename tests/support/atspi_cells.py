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
import os
import sys

# The shared module lies beside this script; no compiled copy of it is left
# in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_common  # noqa: E402

pyatspi = atspi_common.load_pyatspi("atspi_cells")


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 1
    pid, window_name, seconds = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
    requests = json.loads(sys.argv[4])
    window = atspi_common.wait_for_window("atspi_cells", pid, window_name, seconds)
    if window is None:
        return 2
    # The first table of each name; its cells are read through its table
    # interface, not walked.
    found = {}
    for table in atspi_common.objects_below(window, pyatspi.ROLE_TABLE):
        found.setdefault(table.name, table)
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
