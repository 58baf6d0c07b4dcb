# A list of checks that goes on past a failed one, so that one run tells everything that is
# wrong, and says at the end how many failed. Source this file, then:
#
#   checkFail MESSAGE...
#       Prints "FAIL: MESSAGE" and counts the failure; the script goes on.
#   checkFinish WHAT
#       When any check failed, prints "N WHAT" (say "install check(s) failed.") and exits with
#       1; otherwise returns, for the script to say what passed.
#
# The file works under set -e and set -u alike; its own names all begin with "check".

# shellcheck shell=bash
checkFailures=0

checkFail() {
  echo "FAIL: $*"
  checkFailures=$((checkFailures + 1))
}

checkFinish() {
  ((checkFailures == 0)) && return 0
  echo "$checkFailures $*"
  exit 1
}
