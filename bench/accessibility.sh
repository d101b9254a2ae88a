#!/usr/bin/env bash
# The load of N entries ("刷新", as --profile load repeats it) with a screen reader's view of the
# program on, beside the same load with it off, both in a real X server (Xvfb, Qt's xcb platform):
#   off  no session bus and no accessibility bus: Qt's bridge stays off;
#   on   a session bus, the accessibility bus (at-spi2-core) enabled, and a listener registered for
#        state changes as a screen reader registers (bench/atspi_listener.py, python3-pyatspi),
#        which also asks the program for its name and children every 100 ms during the load.
# Needs: xvfb, dbus, at-spi2-core, python3-pyatspi (scripts/install-deps --bench).
#
#   bench/accessibility.sh [BENCH_BINARY] [N] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=$(realpath "${1:-$here/../build/bench/bin/bench_batch_rename}")
n=${2:-100000}
runs=${3:-3}
screen="-screen 0 1920x1080x24"

echo "== accessibility off"
env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "$screen" "$bench" "$n" --profile load --runs "$runs"

echo "== accessibility on, a screen reader's listener registered"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "$screen" dbus-run-session -- bash -c '
  set -euo pipefail
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.1
  done
  # The bus says it is enabled; Qt is also told so directly (Debian'"'"'s launcher keeps the status
  # with the desktop'"'"'s settings, which a bare session has not).
  dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  /usr/bin/python3 "$1" bench_batch_rename > listener.out 2>&1 &
  listener=$!
  for _ in $(seq 50); do grep -q ready listener.out 2>/dev/null && break; sleep 0.1; done
  "$2" "$3" --profile load --runs "$4"
  kill -TERM $listener; wait $listener || true
  grep -v ready listener.out || true
  rm -f listener.out
  kill $launcher 2>/dev/null || true
' _ "$here/atspi_listener.py" "$bench" "$n" "$runs"
