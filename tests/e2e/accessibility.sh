#!/usr/bin/env bash
# The window as a screen reader sees it: the program on a private X desktop with a session bus
# and the accessibility bus (AT-SPI's launcher and registry) on it, its Qt bridge on, and its
# accessible tree read with pyatspi before and after a drawing started with Space
# (accessible-tree.py says what is checked). The tree is written to accessible-tree.txt in
# WORK_DIR.
#
# Usage: accessibility.sh PROGRAM WORK_DIR
set -uo pipefail
export LC_ALL=C.UTF-8

program=$1
work=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$work"
mkdir -p "$work"

launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "FAIL: at-spi2-core is not installed."; exit 1; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || {
  echo "FAIL: python3-pyatspi is not installed."
  exit 1
}

# shellcheck source=SCRIPTDIR/../support/desktop-session.sh
source "$here/../support/desktop-session.sh"
launcherPid='' programPid=''
cleanUp() {
  desktopEndProcess "$programPid"
  desktopEndProcess "$launcherPid"
  desktopStop
}
trap cleanUp EXIT

desktopStart "$work" || { echo "FAIL: $desktopError"; exit 1; }
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
launcherPid=$!
a11yBusIsUp() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1
}
desktopWaitFor 10 a11yBusIsUp || { echo "FAIL: the accessibility bus did not start."; exit 1; }

QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
programPid=$!

/usr/bin/python3 "$here/accessible-tree.py" "$work/accessible-tree.txt"
status=$?
if ((status == 0)); then
  echo "The accessible tree and the drawing's events are as they should be ($work/accessible-tree.txt)."
fi
exit "$status"
