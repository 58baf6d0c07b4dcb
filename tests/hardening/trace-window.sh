#!/usr/bin/env bash
# Runs the window program as a user would, under strace, on an X server of its own, and fails
# when the program opens a file or a connection that it has no business with. The program reads
# and writes no files and talks to no other program, so what it may open is what its libraries
# need to run: shared libraries, Qt's plugins, fonts, locale data, the X authority file and a
# few kernel files; and the only conversation it may hold is with the X server. Every entry of
# the lists below says why it is there. Opening a file for writing anywhere but /dev/null, any
# socket outside the local (AF_UNIX) family, any successful connection but the display's, and
# starting any other program are findings.
#
# The program runs with a clean environment: a fresh empty home and runtime directory, the
# desktop's session bus, the C.UTF-8 locale. Qt's accessibility bridge asks the session bus for
# the accessibility bus and connects to both; those are the conversations it may hold besides
# the X server's. With no bus in the environment, libdbus would start one of its own (through
# dbus-launch where it is installed) as the program's child, which would count as a finding.
#
# Usage: trace-window.sh PROGRAM plain|sanitized WORK_DIR (WORK_DIR is emptied first)
set -uo pipefail
export LC_ALL=C

readonly skipCode=77
program=$(realpath "$1")
flavour=$2
work=$3

if [ "$flavour" = sanitized ]; then
  echo "SKIP: the sanitizers' own files and their ptrace use make a traced sanitized run meaningless."
  exit "$skipCode"
fi
for tool in strace xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed."; exit 1; }
done
# shellcheck source=SCRIPTDIR/../support/desktop-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/desktop-session.sh"

rm -rf "$work"
mkdir -p "$work/home" "$work/runtime" "$work/trace"
chmod 700 "$work/runtime"
work=$(realpath "$work")
home=$work/home

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  desktopStop
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Alt+F4 closes the window the way a user does, which needs a window manager; it gets the
# program's empty home, so that no configuration of the machine's user comes in.
HOME=$home desktopStart "$work" --screen 1024x768x24 || { echo "FAIL: $desktopError"; exit 1; }
auth=$XAUTHORITY

env -i PATH="$PATH" HOME="$home" DISPLAY="$DISPLAY" XAUTHORITY="$auth" \
  DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 \
  strace -ff -qq -yy -s 4096 -o "$work/trace/t" \
  -e trace=open,openat,openat2,creat,socket,connect,execve,execveat \
  "$program" >"$work/program.log" 2>&1 &
tracePid=$!
pids+=("$tracePid")

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantrelle$' | head -n 1)
if [ -z "$window" ]; then
  cat "$work/program.log"
  echo "FAIL: the window 'Vantrelle' did not appear."
  exit 1
fi
# Enter presses the focused Draw button, so the drawing code runs under the trace too.
xdotool windowactivate --sync "$window" key Return
sleep 2
xdotool windowactivate --sync "$window" key alt+F4
if ! desktopWaitFor 20 sh -c "! kill -0 $tracePid 2>/dev/null"; then
  echo "FAIL: the program did not end after Alt+F4."
  exit 1
fi
wait "$tracePid"
status=$?
unset 'pids[-1]'
cat "$work/program.log"

failures=0
finding() {
  echo "FINDING: $1"
  failures=$((failures + 1))
}
((status == 0)) || finding "the program exited with status $status after Alt+F4, want 0."

# Files the program may read. A path is allowed when either the path asked for or the file it
# turned out to be (strace -yy prints the real path of each descriptor, links followed) matches.
readAllowed=(
  "$program"                                # its own executable
  /etc/ld.so.cache                          # the dynamic loader's index of libraries
  '/usr/lib/x86_64-linux-gnu/*.so*'         # the shared libraries themselves
  '/usr/lib/*.so*'
  '/usr/lib/x86_64-linux-gnu/qt6/plugins/*' # Qt's platform, input context and style plugins
  '/usr/lib/x86_64-linux-gnu/gconv/*'       # glibc's character set converters
  '/usr/lib/locale/*'                       # compiled locale data for C.UTF-8
  /etc/locale.alias                         # glibc's locale name aliases
  '/usr/share/locale/*'                     # ... reached through here, and message catalogues
  '/usr/share/X11/locale/*'                 # Xlib's locale and compose tables
  '/usr/share/X11/xkb/*'                    # keyboard layouts for xkbcommon
  '/etc/fonts/*'                            # fontconfig's configuration
  '/usr/share/fontconfig/*'                 # ... whose conf.d entries link here
  /usr/share/fonts '/usr/share/fonts/*'     # the fonts, which fontconfig scans
  /usr/local/share/fonts '/usr/local/share/fonts/*'
  '/var/cache/fontconfig/*'                 # fontconfig's system cache
  "$home/.cache/fontconfig/*"               # fontconfig's per-user cache
  '/usr/share/icons/*'                      # the mouse cursors, and the error box's stop icon
  '/usr/share/qt6/*'                        # Qt's own data, such as translations
  # The time zone, which glibc loads when Qt turns the time stamp of one of its built-in
  # resources (the style's images) into local time.
  /etc/localtime '/usr/share/zoneinfo/*'
  # Qt's accessibility bridge asks libdbus for the session bus, so that screen readers can
  # reach the window; with none set, libdbus reads the machine's id to autolaunch one.
  /etc/machine-id /var/lib/dbus/machine-id
  '/sys/devices/system/cpu/*'               # how many processors there are, for glibc and Qt
  /dev/null
  "$auth"                                   # the X authority file, to get into the display
  # /proc/self/... appear as /proc/ID/...: the process's and its threads' own maps and status.
)
shopt -s nullglob
for log in "$work/trace"/t.*; do readAllowed+=("/proc/${log##*.}/*"); done
# Files the program may open for writing: nothing that it keeps. Fontconfig rewrites its
# per-user cache when the system's is out of date; that is noted, since a machine whose font
# packages were installed normally has a current one.
writeAllowed=(
  /dev/null
  "$home/.cache/fontconfig/*"
)
# The socket family it may open: AF_UNIX, which reaches the X server.
socketFamilies=(AF_UNIX)
# The addresses a connection may succeed to: the display's socket, in the file system or in the
# abstract namespace (written @"..."); the session bus; the accessibility bus that the session
# bus starts when asked for it, whose socket lies in the runtime directory.
connectAllowed=(
  "/tmp/.X11-unix/X$desktopDisplay"
  "$desktopBus"
  "$work/runtime/at-spi/*"
)

matches() {
  local path=$1 pattern
  shift
  for pattern in "$@"; do
    # shellcheck disable=SC2053 # the patterns are meant to glob
    [[ $path == $pattern ]] && return 0
  done
  return 1
}

notes=()
execs=0
fileCount=0
for log in "$work/trace"/t.*; do
  while IFS= read -r line; do
    case "$line" in
      execve\(* | execveat\(*)
        # Once strace starts the program; any other start is of some other program. Failed ones
        # are libdbus trying to autolaunch a session bus (see above) along the PATH.
        started=${line#*\"}
        started=${started%%\"*}
        if [[ ! $line =~ \)\ =\ 0$ ]]; then
          notes+=("tried and failed to start ${started##*/}")
        elif [ "$started" = "$program" ]; then
          execs=$((execs + 1))
        else
          finding "started another program: $line"
        fi
        ;;
      open\(* | openat\(* | openat2\(* | creat\(*)
        if [[ $line =~ ^creat|O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|O_TMPFILE ]]; then
          writing=1
        else
          writing=0
        fi
        # The path asked for, made absolute with the directory descriptor that openat got.
        asked=
        if [[ $line =~ ^(open|creat)\(\"([^\"]*)\" ]]; then
          asked=${BASH_REMATCH[2]}
        elif [[ $line =~ ^openat2?\([^\<,]*\<([^\>]*)\>,\ \"([^\"]*)\" ]]; then
          asked=${BASH_REMATCH[2]}
          [[ $asked == /* ]] || asked=${BASH_REMATCH[1]}/$asked
        fi
        if [[ $line =~ \)\ =\ [0-9]+\<(.*)\>(\(deleted\))?$ ]]; then
          path=${BASH_REMATCH[1]}
          path=${path%%<char *}
          path=${path%%<block *}
          fileCount=$((fileCount + 1))
          if ((writing)); then
            if ! matches "$path" "${writeAllowed[@]}"; then
              finding "opened $path for writing: $line"
            elif [ "$path" != /dev/null ]; then
              notes+=("wrote $path")
            fi
          else
            matches "$asked" "${readAllowed[@]}" || matches "$path" "${readAllowed[@]}" ||
              finding "opened $path: $line"
          fi
        elif ((writing)); then
          finding "tried to open a file for writing: $line"
        fi
        ;;
      socket\(*)
        family=${line#socket(}
        family=${family%%,*}
        matches "$family" "${socketFamilies[@]}" || finding "opened an $family socket: $line"
        ;;
      connect\(*)
        if [[ $line =~ sun_path=@?\"([^\"]*)\" ]]; then
          address=${BASH_REMATCH[1]}
        else
          address=
        fi
        if [[ $line =~ \)\ =\ 0$ ]]; then
          matches "$address" "${connectAllowed[@]}" ||
            finding "connected to something other than the display and the buses: $line"
        elif [ -n "$address" ] && [[ $line =~ sa_family=AF_UNIX ]]; then
          notes+=("tried and failed to reach $address")
        else
          finding "tried to connect outside the machine's local sockets: $line"
        fi
        ;;
    esac
  done <"$log"
done

((execs == 1)) || finding "the trace holds $execs starts of the program, want 1."
((fileCount > 0)) || finding "the trace holds no opened file; did strace run?"
((${#notes[@]} == 0)) || printf 'note: %s\n' "${notes[@]}" | sort | uniq -c
if ((failures > 0)); then
  echo "$failures finding(s); the trace is in $work/trace."
  exit 1
fi
echo "Vantrelle opened $fileCount files, all of them libraries, fonts, locale and Qt data," \
  "and spoke only to the X server on $DISPLAY and the desktop's buses."
