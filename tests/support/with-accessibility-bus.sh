#!/usr/bin/env bash
# Runs a command on a private X display (Xvfb) with a private session bus, on
# which the accessibility bus (AT-SPI) and its registry start when first asked
# for, so that a test can read what a screen reader reads. Qt programs started
# by the command use the X display with their accessibility on. Everything
# started here ends with the command; the command is stopped after
# EKZ_BUS_TIMEOUT seconds (default 120).
#
# usage: with-accessibility-bus.sh COMMAND [ARGUMENT...]
set -u

python=/usr/bin/python3
missing=()
command -v Xvfb >/dev/null 2>&1 || missing+=(xvfb)
command -v dbus-daemon >/dev/null 2>&1 || missing+=(dbus-daemon)
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
"$python" -c 'import pyatspi' >/dev/null 2>&1 || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
  echo "with-accessibility-bus: missing Debian packages: ${missing[*]} (scripts/setup.sh installs them)" >&2
  exit 1
fi

work="$(mktemp -d)"
started=()
finish() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# Waits up to 10 s for a file to be written; fails with `what` otherwise.
await() {
  local file="$1" what="$2"
  for _ in $(seq 100); do
    [ -s "$file" ] && return 0
    sleep 0.1
  done
  echo "with-accessibility-bus: $what did not start" >&2
  cat "$work"/*.log >&2 2>/dev/null
  exit 1
}

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
await "$work/display" "the X display (Xvfb)"
export DISPLAY=":$(head -n 1 "$work/display")"

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
started+=($!)
await "$work/bus" "the session bus (dbus-daemon)"
export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus")"

export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export EKZ_ATSPI_PYTHON="$python"
unset AT_SPI_BUS_ADDRESS

timeout -k 5 "${EKZ_BUS_TIMEOUT:-120}" "$@"
status=$?
[ $status -eq 124 ] && echo "with-accessibility-bus: stopped after ${EKZ_BUS_TIMEOUT:-120} s" >&2
exit $status
