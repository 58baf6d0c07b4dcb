# What the end-to-end scripts share about the program they drive, on Linux or under Wine: its
# start through a hook of the script's own, the finding of its window, its end and exit code,
# the cleanup, and the event log it writes when asked (toolkit/include/Toolkit/EventLog.h),
# from which a script decides what the program did. Source this file after
# program-window.sh, then:
#
#   programStartsWith FUNCTION
#       Names the hook that starts the program: it is called with sessionStart's arguments,
#       in the background, its output going to the program's log, with VANTRELLE_EVENT_LOG
#       set to the event log's file (a hook under Wine gives the program its Windows name), and
#       must become the program (exec it), so that its process id is the one to end and to
#       hold still.
#   sessionBegin WORK_DIR CONTEXT
#       Empties WORK_DIR, names the failure context and the program's log in it, and sets the
#       EXIT trap, which ends a program still running (held still or not) and then calls the
#       function that sessionAtEnd names, if any.
#   sessionStart [ARGUMENTS...]
#       Starts the program with a fresh event log (sessionEvents, a file in WORK_DIR, handed on
#       as VANTRELLE_EVENT_LOG) and waits up to sessionStartLimit seconds (90) for a window
#       titled sessionTitle ("Vantrelle", the main form's title; the explorer's is "Vantrelle
#       Explorer"), a visible one unless sessionAnyWindow is 1 (a minimised window is not);
#       sets sessionWindow and sessionStartSeconds. Fails if the program ends first or
#       no window comes.
#   sessionFindWindow
#       True once such a window exists; sets sessionWindow. Fails the script if the program
#       has ended.
#   sessionCountEvents PATTERN
#       Sets sessionEventTotal to the number of the event log's lines so far that match the
#       extended regular expression PATTERN.
#   sessionExpectExit SECONDS
#       The program must end within SECONDS with exit code 0; else the script fails, with a
#       screenshot of the whole screen when it is still running.
#   sessionCloseDuringDrawing EXPECTED_PNG [--presses-dropped]
#       Reads the event log of a program that has ended (event-log.py says what it holds) and
#       fails unless a close request came while a drawing was under way, every drawing under
#       way then went on to its end, none started after it, and the first of them to end had
#       the picture EXPECTED_PNG shows; with --presses-dropped, button presses must also have
#       been waiting at the close and never started. Sets sessionUnderWay to the number of
#       drawings under way at the close and sessionPressesDropped to the presses dropped.
#       Returns 2, without failing, when the run showed nothing either way (no drawing under
#       way at the close; with --presses-dropped, no press waiting).
#   sessionCloseDuringDrawingRuns ATTEMPT EXPECTED_PNG [--presses-dropped]
#       Runs the function ATTEMPT until one of its runs shows a close during a drawing, six
#       runs at most. ATTEMPT starts the program, has the window manager ask its window to
#       close while a drawing is under way, giving it sessionHandOver seconds to pass the
#       close on while the program is held still, and waits for the program's end; or returns
#       1 when its run could show nothing, having ended the program itself. After each run
#       the event log is read as sessionCloseDuringDrawing does; a run that showed nothing
#       either way is repeated with twice the hand-over time (half a second at first). Sets
#       sessionAttempt to the number of the run that showed it; fails after six runs.
#
# The file works under set -u; its own names begin with "session", but for programPid (the
# program's process id, empty when none runs) and programStartsWith.

# shellcheck shell=bash
# shellcheck disable=SC2034 # the session... results are there for the sourcing script
programPid='' sessionWork='' sessionEvents='' sessionWindow='' sessionStartSeconds=''
sessionEventTotal=0
sessionStartHook='' sessionAtEnd='' sessionStartLimit=90 sessionAnyWindow=0 sessionUnderWay=0
sessionPressesDropped=0 sessionHandOver='' sessionAttempt=0 sessionVerdict=''
sessionTitle=Vantrelle
sessionHere=$(dirname "${BASH_SOURCE[0]}")

programStartsWith() {
  sessionStartHook=$1
}

sessionCleanup() {
  if [ -n "$programPid" ]; then
    # A program held still would not see the request to end.
    kill -CONT "$programPid" 2>/dev/null
    desktopEndProcess "$programPid"
    programPid=''
  fi
  [ -z "$sessionAtEnd" ] || "$sessionAtEnd"
}

sessionBegin() {
  sessionWork=$1
  rm -rf "$sessionWork"
  mkdir -p "$sessionWork"
  windowFailContext=$2 windowProgramLog=$sessionWork/program.log
  trap sessionCleanup EXIT
  trap 'exit 130' INT TERM HUP
}

sessionFindWindow() {
  local visible=(--onlyvisible)
  ((sessionAnyWindow)) && visible=()
  sessionWindow=$(xdotool search "${visible[@]}" --name "^$sessionTitle\$" 2>/dev/null | head -n 1)
  [ -n "$sessionWindow" ] && return 0
  if ! kill -0 "$programPid" 2>/dev/null; then
    wait "$programPid"
    windowFail "the program ended with exit code $? before its window appeared."
  fi
  return 1
}

sessionStart() {
  [ -n "$sessionStartHook" ] || windowFail "no programStartsWith hook to start the program."
  sessionEvents=$sessionWork/events.log
  : >"$sessionEvents"
  local began=$EPOCHREALTIME
  VANTRELLE_EVENT_LOG=$sessionEvents "$sessionStartHook" "$@" >>"$sessionWork/program.log" 2>&1 &
  programPid=$!
  desktopWaitFor "$sessionStartLimit" sessionFindWindow ||
    windowFail "no window titled \"$sessionTitle\" appeared within $sessionStartLimit s."
  sessionStartSeconds=$(awk -v a="$began" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
}

sessionProgramEnded() {
  ! kill -0 "$programPid" 2>/dev/null
}

sessionExpectExit() {
  if ! desktopWaitFor "$1" sessionProgramEnded; then
    import -window root "$sessionWork/still-running-screen.png" 2>/dev/null
    windowFail "the program was still running $1 s after its window was asked to close;" \
      "the screen then: $sessionWork/still-running-screen.png."
  fi
  wait "$programPid"
  local code=$?
  programPid=''
  ((code == 0)) || windowFail "the program ended with exit code $code instead of 0."
}

# sessionCountEvents PATTERN: sets sessionEventTotal to how many lines of the event log so far
# match the extended regular expression, without starting a process or a subshell, so that a
# script can watch the log closely on a busy machine.
sessionCountEvents() {
  local line
  sessionEventTotal=0
  while IFS= read -r line; do
    [[ $line =~ $1 ]] && sessionEventTotal=$((sessionEventTotal + 1))
  done <"$sessionEvents"
  return 0
}

sessionCloseDuringDrawing() {
  local code
  sessionVerdict=$(python3 "$sessionHere/event-log.py" "$sessionEvents" "$@")
  code=$?
  case $code in
  0) read -r sessionUnderWay sessionPressesDropped <<<"$sessionVerdict" ;;
  2) return 2 ;;
  *) windowFail "$sessionVerdict" ;;
  esac
}

sessionCloseDuringDrawingRuns() {
  local attempt=$1 handOver=500
  shift
  for ((sessionAttempt = 1; sessionAttempt <= 6; ++sessionAttempt)); do
    sessionHandOver=$((handOver / 1000)).$(printf %03d $((handOver % 1000)))
    if ! "$attempt"; then
      echo "Run $sessionAttempt showed nothing either way; once more."
      continue
    fi
    sessionCloseDuringDrawing "$@" && return 0
    echo "Run $sessionAttempt: $sessionVerdict Perhaps $sessionHandOver s were not enough for" \
      "the window manager; once more."
    handOver=$((handOver * 2))
  done
  windowFail "in six runs the close never came during a drawing as it should."
}
