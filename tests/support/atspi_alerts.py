#!/usr/bin/python3
"""Listens on the accessibility bus (AT-SPI), as a screen reader does, for
alerts that a running program shows, and prints one JSON line
{"name": NAME} on standard output for each: an object of the alert role
whose "showing" state turns on. Prints "ready" once listening.

usage: atspi_alerts.py PROCESS-ID SECONDS

Stops after SECONDS. Exit status 0; 3 when pyatspi is missing.
"""
import json
import os
import sys

# The shared module lies beside this script; no compiled copy of it is left
# in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_common  # noqa: E402

pyatspi = atspi_common.load_pyatspi("atspi_alerts")
try:
    from gi.repository import GLib
except ImportError:
    atspi_common.missing_pyatspi("atspi_alerts")


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 1
    pid, seconds = int(sys.argv[1]), float(sys.argv[2])
    pyatspi.setTimeout(int(seconds * 1000), int(seconds * 1000))

    def shown(event):
        try:
            source = event.source
            if event.detail1 != 1 or source.getRole() != pyatspi.ROLE_ALERT:
                return
            if source.get_process_id() != pid:
                return
            print(json.dumps({"name": source.name}), flush=True)
        except Exception:
            pass  # an object that went away meanwhile

    def ready():
        print("ready", flush=True)
        return False

    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    GLib.idle_add(ready)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    sys.exit(main())
