"""What the accessibility-bus (AT-SPI) readers of these tests share: loading
pyatspi, finding the program and its window on the bus, and walking a
window's tree. The readers import it from their own folder.
"""
import sys
import time

# A window's tree is not deeper than this; a deeper one means something else.
MAX_DEPTH = 12


def load_pyatspi(reader):
    """The pyatspi module; without it a message on standard error and exit
    status 3."""
    try:
        import pyatspi
    except ImportError:
        missing_pyatspi(reader)
    return pyatspi


def missing_pyatspi(reader):
    print("%s: python3-pyatspi is not installed" % reader, file=sys.stderr)
    sys.exit(3)


def find_application(pid):
    import pyatspi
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


def wait_for_window(reader, pid, window_name, seconds):
    """The window of the program named window_name, waiting up to seconds for
    both to appear on the bus; None, with a message on standard error, when
    they did not. No single call on the bus waits longer than the whole read."""
    import pyatspi
    pyatspi.setTimeout(int(seconds * 1000), int(seconds * 1000))
    deadline = time.monotonic() + seconds
    app = window = None
    while time.monotonic() < deadline:
        app = find_application(pid)
        window = find_window(app, window_name) if app is not None else None
        if window is not None:
            return window
        time.sleep(0.1)
    if app is None:
        print("%s: no program with process id %d on the accessibility bus after %g s"
              % (reader, pid, seconds), file=sys.stderr)
    else:
        print("%s: the program shows no window named %r on the accessibility bus after %g s"
              % (reader, window_name, seconds), file=sys.stderr)
    return None


def objects_below(node, role, leaves=(), depth=0):
    """Every object of the role from node down, in the order of the tree. An
    object of the role is not searched further, nor one of a role in leaves
    (a table's cells are read through its table interface, not walked)."""
    if node is None or depth > MAX_DEPTH:
        return
    node_role = node.getRole()
    if node_role == role:
        yield node
        return
    if node_role in leaves:
        return
    for index in range(node.childCount):
        yield from objects_below(node.getChildAtIndex(index), role, leaves, depth + 1)
