# A private X desktop for scripts that run the window program as a user would: an Xvfb server
# on a display that no other server holds, reachable only with a cookie of its own, the openbox
# window manager on it and a session bus, as every desktop has one. Source this file, then:
#
#   desktopStart LOG_DIR [--screen WxHxD]
#       Starts the desktop and exports DISPLAY, XAUTHORITY and DBUS_SESSION_BUS_ADDRESS; sets
#       desktopDisplay to the display's number and desktopBus to the bus's socket. A program
#       on a desktop without a bus would have libdbus start one of its own (through dbus-launch,
#       where it is installed) as a child that outlives it. The screen is
#       1280x1024x24 unless given, at 96 dots per inch, the screen the layout's pixel values are
#       given for. The servers' output goes to xvfb.log, openbox.log and dbus.log in LOG_DIR;
#       the cookie and the bus socket live in a private directory of their own under TMPDIR
#       (or /tmp), so that a deep LOG_DIR cannot overrun the length of a socket path.
#       Returns 0; or ends what it had started and returns 1, with the reason and the end of the
#       failing server's log in desktopError. Call it in the script's own shell, not in a
#       subshell, since desktopStop must be able to wait for the servers as its children.
#   desktopStop
#       Ends the window manager, the bus and the X server and removes the private directory.
#       Ending what is already gone is harmless, so the caller's EXIT trap may call it always,
#       next to its own cleanup (its programs first, since they need the display to end well).
#
# Every wait is bounded, so a start never hangs. The file works under set -e and set -u alike;
# its own names all begin with "desktop".

# shellcheck shell=bash
# shellcheck disable=SC2034 # desktopDisplay and desktopError are there for the sourcing script
desktopXvfbPid='' desktopOpenboxPid='' desktopBusPid='' desktopDirectory=''
desktopDisplay='' desktopBus='' desktopError=''

# desktopFailure MESSAGE LOG: sets desktopError to the message, the log's name and its end.
desktopFailure() {
  desktopError="$1 (log: $2)."
  if [ -s "$2" ]; then desktopError+=$'\n'$(tail -n 5 "$2"); fi
}

# desktopEndProcess PID: asks the process to end, and kills it if it has not within two seconds.
desktopEndProcess() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || return 0
  local tries=20
  while kill -0 "$1" 2>/dev/null && ((tries-- > 0)); do sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# desktopWaitFor SECONDS COMMAND...: polls COMMAND every 50 ms until it succeeds; fails after
# SECONDS.
desktopWaitFor() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# The server picks its display number itself (tests/support/private-display.py), so that runs
# that start at the same moment never race for one; its keeper stands in for it as our child.
desktopServerHere=$(dirname "${BASH_SOURCE[0]}")

desktopServerOutcome() {
  [ -s "$desktopDirectory/display" ] || ! kill -0 "$desktopXvfbPid" 2>/dev/null
}

# desktopStartServer LOG_DIR SCREEN: starts the server and checks that it answers with our cookie.
desktopStartServer() {
  local logs=$1 screen=$2 auth=$desktopDirectory/Xauthority number
  python3 "$desktopServerHere/private-display.py" --auth "$auth" \
    --display-file "$desktopDirectory/display" --screen "$screen" --dpi 96 >"$logs/xvfb.log" 2>&1 &
  desktopXvfbPid=$!
  desktopWaitFor 30 desktopServerOutcome
  number=$(cat "$desktopDirectory/display" 2>/dev/null)
  if [[ ! $number =~ ^[0-9]+$ ]] ||
    ! XAUTHORITY=$auth xdpyinfo -display ":$number" >/dev/null 2>&1; then
    desktopFailure "no X server could be started" "$logs/xvfb.log"
    return 1
  fi
  desktopDisplay=$number
  export DISPLAY=:$desktopDisplay XAUTHORITY=$auth
}

desktopBusIsUp() {
  test -S "$desktopDirectory/bus" || ! kill -0 "$desktopBusPid" 2>/dev/null
}

desktopWindowManagerIsUp() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
    ! kill -0 "$desktopOpenboxPid" 2>/dev/null
}

# openbox announces itself before it has finished starting, and a window mapped in between can
# be left unmapped and unmanaged for good. So a small probe window is mapped, until openbox
# frames one (it then appears in the client list); a probe that stays unmanaged is ended and
# another one tried, five at most.
desktopProbeIsManaged() {
  local probe
  probe=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$probe" ] && xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -qiw "$(printf '0x%x' "$probe")"
}

desktopWindowManagerManages() {
  local try name probePid
  for ((try = 1; try <= 5; ++try)); do
    name=desktop-probe-$$-$try
    xlogo -title "$name" -geometry 16x16+0+0 >/dev/null 2>&1 &
    probePid=$!
    if desktopWaitFor 3 desktopProbeIsManaged "$name"; then
      desktopEndProcess "$probePid"
      return 0
    fi
    desktopEndProcess "$probePid"
  done
  return 1
}

# desktopCleanUser DIR: makes the environment that of a new user with a clean desktop session:
# an empty home and runtime directory under DIR, the X platform, and none of the variables that
# would scale or restyle Qt's windows.
desktopCleanUser() {
  mkdir -p "$1/home" "$1/runtime"
  chmod 700 "$1/runtime"
  export HOME=$1/home XDG_RUNTIME_DIR=$1/runtime XDG_CONFIG_HOME=$1/home/.config
  export XDG_CACHE_HOME=$1/home/.cache XDG_DATA_HOME=$1/home/.local/share
  export QT_QPA_PLATFORM=xcb
  unset SESSION_MANAGER QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
    QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_STYLE_OVERRIDE
}

desktopStart() {
  local logs=${1:?desktopStart needs a directory for the logs} screen=1280x1024x24 tool
  shift
  while (($# > 0)); do
    case $1 in
    --screen)
      [[ ${2:-} =~ ^[0-9]+x[0-9]+x[0-9]+$ ]] || {
        desktopError="--screen needs WIDTHxHEIGHTxDEPTH, not '${2:-}'."
        return 1
      }
      screen=$2
      shift
      ;;
    *)
      desktopError="desktopStart does not know the option '$1'."
      return 1
      ;;
    esac
    shift
  done
  for tool in Xvfb python3 xdpyinfo xprop xdotool xlogo openbox dbus-daemon; do
    command -v "$tool" >/dev/null || {
      desktopError="$tool is not installed."
      return 1
    }
  done
  mkdir -p "$logs"
  desktopDirectory=$(mktemp -d "${TMPDIR:-/tmp}/vantrelle-desktop.XXXXXX") || {
    desktopError="no private directory could be made for the desktop."
    return 1
  }

  desktopStartServer "$logs" "$screen" || {
    desktopStop
    return 1
  }

  desktopBus=$desktopDirectory/bus
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$desktopBus
  dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" \
    >"$logs/dbus.log" 2>&1 &
  desktopBusPid=$!
  if ! desktopWaitFor 10 desktopBusIsUp || ! kill -0 "$desktopBusPid" 2>/dev/null; then
    desktopFailure "the session bus did not start" "$logs/dbus.log"
    desktopStop
    return 1
  fi

  # Without this, openbox would register with whatever session manager the environment names,
  # which belongs to some other desktop.
  openbox --sm-disable >"$logs/openbox.log" 2>&1 &
  desktopOpenboxPid=$!
  # The window manager is ready once it has announced itself on the root window.
  if ! desktopWaitFor 10 desktopWindowManagerIsUp || ! kill -0 "$desktopOpenboxPid" 2>/dev/null
  then
    desktopFailure "openbox did not start" "$logs/openbox.log"
    desktopStop
    return 1
  fi
  if ! desktopWindowManagerManages; then
    desktopFailure "openbox did not frame a window in five tries" "$logs/openbox.log"
    desktopStop
    return 1
  fi
}

desktopStop() {
  desktopEndProcess "$desktopOpenboxPid"
  desktopEndProcess "$desktopBusPid"
  desktopEndProcess "$desktopXvfbPid"
  desktopOpenboxPid='' desktopBusPid='' desktopXvfbPid='' desktopDisplay='' desktopBus=''
  [ -z "$desktopDirectory" ] || rm -rf "$desktopDirectory"
  desktopDirectory=''
}
