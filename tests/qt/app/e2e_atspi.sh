#!/bin/bash
# End-to-end check of what a screen reader gets: the real program on Xvfb with openbox, a session
# D-Bus and the desktop's accessibility bus, read through AT-SPI by atspi_screen_reader.py.
# Usage: e2e_atspi.sh path/to/effectmaten path/to/effectmaten-batch
set -u
program=$1
batch=$2
here=${BASH_SOURCE[0]%/*}
python=/usr/bin/python3  # Debian's, which has pyatspi; not whatever python3 comes first on PATH
source "$here/../../../scripts/lib/require_tools.sh"
require_tools Xvfb openbox xprop xdotool xclip dbus-daemon
[ -x /usr/libexec/at-spi-bus-launcher ] || missing "at-spi2-core is not installed"
"$python" -c 'import pyatspi' 2>/dev/null || missing "python3-pyatspi is not installed"

source "$here/../../../scripts/lib/x_server.sh"
begin_session
trap end_session EXIT
start_x_server --window-manager openbox --logs "$work" || exit 1
export LC_ALL=C.UTF-8  # the checks read messages and texts in one known locale, in UTF-8
# The accessibility bus puts its socket under the runtime directory; this one is ours alone.
export XDG_RUNTIME_DIR="$work"

# A session bus of our own; it starts the accessibility bus when the first client asks for it,
# and that bus ends with it.
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.1; done
[ -s "$work/bus" ] || { echo "FAIL: dbus-daemon did not start"; cat "$work/dbus.log"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

# Qt 6 joins the accessibility bus only when a screen reader runs, or when told to.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/out.log" 2>"$work/err.log" &
pids+=($!)
window=$(timeout 20 xdotool search --sync --name '^Berekening effectmaten bij' | head -n1)
[ -n "$window" ] || { echo "FAIL: no main window"; cat "$work/err.log"; exit 1; }
sleep 1  # openbox maps and activates it; keys sent earlier can get lost

timeout 90 "$python" "$here/atspi_screen_reader.py" "$batch" 10 90 20 80
status=$?
[ "$status" -eq 0 ] || { echo "program's standard error:"; cat "$work/err.log"; }
exit "$status"
