#!/usr/bin/python3
"""Listens on the accessibility bus (AT-SPI), as a screen reader does, for
events of the given types that a running program sends, and prints one JSON
line per event on standard output: {"type": TYPE, "name": NAME, "role": ROLE,
"description": DESCRIPTION, "detail1": DETAIL1}, the name, role and
description being those of the object it comes from as the bus carries them
when the event arrives, DETAIL1 for a state change 1 when the state was set
and 0 when it was cleared. Prints "ready" once listening.

usage: atspi_events.py PROCESS-ID SECONDS EVENT-TYPE...

An EVENT-TYPE is an AT-SPI event type such as "object:state-changed:checked"
or "object:property-change:accessible-description". Listens once the
program is on the bus (waiting for it up to SECONDS); stops after SECONDS.
Exit status 0; 3 when pyatspi is missing.
"""
import json
import os
import sys
import time

# The shared module lies beside this script; no compiled copy of it is left
# in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_common  # noqa: E402

pyatspi = atspi_common.load_pyatspi("atspi_events")
try:
    from gi.repository import GLib
except ImportError:
    atspi_common.missing_pyatspi("atspi_events")


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 1
    pid, seconds, types = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3:]
    pyatspi.setTimeout(int(seconds * 1000), int(seconds * 1000))
    # Listening starts once the program is on the bus, so that it hears of it.
    deadline = time.monotonic() + seconds
    while atspi_common.find_application(pid) is None and time.monotonic() < deadline:
        time.sleep(0.1)

    def heard(event):
        try:
            source = event.source
            if source.get_process_id() != pid:
                return
            print(json.dumps({"type": event.type, "name": source.name, "role": source.getRoleName(),
                              "description": source.description, "detail1": event.detail1}), flush=True)
        except Exception:
            pass  # an object that went away meanwhile

    def ready():
        print("ready", flush=True)
        return False

    for event_type in types:
        pyatspi.Registry.registerEventListener(heard, event_type)
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    GLib.idle_add(ready)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    sys.exit(main())
