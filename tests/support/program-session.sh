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
#       titled "Vantrelle", a visible one unless sessionAnyWindow is 1 (a minimised window is
#       not); sets sessionWindow and sessionStartSeconds. Fails if the program ends first or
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
#   sessionCloseDuringDrawing EXPECTED_PNG
#       Reads the event log of a program that has ended and fails unless a close request came
#       while a drawing was under way, every drawing under way then went on to its end, and
#       the first of them to end had the picture EXPECTED_PNG shows; sets sessionUnderWay to
#       the number of drawings under way at the close. Returns 2, without failing, when the
#       close came while no drawing was under way: that run showed nothing either way.
#
# The file works under set -u; its own names begin with "session", but for programPid (the
# program's process id, empty when none runs) and programStartsWith.

# shellcheck shell=bash
# shellcheck disable=SC2034 # the session... results are there for the sourcing script
programPid='' sessionWork='' sessionEvents='' sessionWindow='' sessionStartSeconds=''
sessionEventTotal=0
sessionStartHook='' sessionAtEnd='' sessionStartLimit=90 sessionAnyWindow=0 sessionUnderWay=0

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
  sessionWindow=$(xdotool search "${visible[@]}" --name '^Vantrelle$' 2>/dev/null | head -n 1)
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
    windowFail "no window titled \"Vantrelle\" appeared within $sessionStartLimit s."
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
  local expected expectedSum line underWay=0 closed=0 firstEnd='' lines=()
  # cksum of the picture's pixels as bytes R, G, B, row after row, as the log gives it.
  expectedSum=$(convert "$1" -depth 8 rgb:- | cksum) ||
    windowFail "the expected picture $1 could not be read."
  expected="cksum ${expectedSum% *} ${expectedSum#* }"
  mapfile -t lines <"$sessionEvents"
  for line in "${lines[@]}"; do
    case $line in
    "drawing started") underWay=$((underWay + 1)) ;;
    "drawing finished "*)
      ((underWay > 0)) || windowFail "the event log has a drawing's end without its start."
      underWay=$((underWay - 1))
      if ((closed)) && [ -z "$firstEnd" ]; then firstEnd=${line#drawing finished }; fi
      ;;
    "close received")
      ((closed)) && continue
      ((underWay > 0)) || return 2
      closed=1 sessionUnderWay=$underWay
      ;;
    esac
  done
  ((closed)) || windowFail "the program ended without a close request in its event log" \
    "($sessionEvents)."
  ((underWay == 0)) || windowFail "the program ended with $underWay drawings under way," \
    "which the close cut short (event log $sessionEvents)."
  [ "$firstEnd" = "$expected" ] ||
    windowFail "the drawing under way at the close ended with the picture \"$firstEnd\"," \
      "not with $1's \"$expected\" (event log $sessionEvents)."
}
