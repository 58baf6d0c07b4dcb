#!/usr/bin/env bash
# Reads built executables back with readelf and fails for each one that lacks a hardening
# property the build asks for: a position-independent executable, full RELRO (the GOT turned
# read-only after all symbols are bound at start-up), a stack that is not executable, the stack
# protector, and the fortified library calls. A build type without optimisation is not meant to
# have all of them, and a sanitized build leaves the fortified calls out on purpose: both are
# skipped rather than passed.
#
# Usage: check-binaries.sh BUILD_TYPE plain|sanitized COMPILE_COMMANDS_JSON EXECUTABLE...
set -uo pipefail
export LC_ALL=C

readonly skipCode=77
buildType=$1
flavour=$2
compileCommands=$3
shift 3

case "$buildType" in
  Release | RelWithDebInfo) ;;
  *)
    echo "SKIP: the hardening checks apply to Release and RelWithDebInfo builds, not '$buildType'."
    exit "$skipCode"
    ;;
esac
if [ "$flavour" = sanitized ]; then
  echo "SKIP: sanitized builds are built without _FORTIFY_SOURCE."
  exit "$skipCode"
fi
command -v readelf >/dev/null || { echo "FAIL: readelf (binutils) is not installed."; exit 1; }

# shellcheck source=SCRIPTDIR/../support/check-list.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/check-list.sh"

# Without a fortified call in a binary nothing in it proves the flag, so the compile commands
# are read instead: every translation unit must have been built with it, and optimised, since
# the macro does nothing at -O0.
checkFortifyFlags() {
  local binary=$1
  if [ ! -r "$compileCommands" ]; then
    checkFail "$binary imports no fortified function and $compileCommands is missing."
    return
  fi
  local commands unfortified
  commands=$(grep -E '"command"' "$compileCommands")
  unfortified=$(grep -v -e '-D_FORTIFY_SOURCE=2' <<<"$commands" | grep -c . || true)
  local unoptimised
  unoptimised=$(grep -v -E -e ' -O[123s] ' <<<"$commands" | grep -c . || true)
  if ((unfortified > 0 || unoptimised > 0)); then
    checkFail "$binary imports no fortified function; of the compile commands, $unfortified lack \
-D_FORTIFY_SOURCE=2 and $unoptimised lack optimisation."
  else
    echo "note: $binary imports no fortified function; every compile command has" \
      "-D_FORTIFY_SOURCE=2 and optimisation."
  fi
}

for binary in "$@"; do
  if [ ! -f "$binary" ]; then
    checkFail "$binary does not exist."
    continue
  fi
  header=$(readelf -h -W "$binary")
  segments=$(readelf -l -W "$binary")
  dynamic=$(readelf -d -W "$binary")
  # Only the symbols the binary takes from shared libraries: undefined dynamic symbols.
  imports=$(readelf --dyn-syms -W "$binary" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')

  grep -qE '^ *Type: +DYN ' <<<"$header" ||
    checkFail "$binary is not position-independent (ELF type \
$(sed -nE 's/^ *Type: +([A-Z]+).*/\1/p' <<<"$header"), want DYN)."
  # A shared library is DYN too; the PIE flag and an interpreter make it an executable.
  grep -qE '\(FLAGS_1\) +Flags:.* PIE' <<<"$dynamic" ||
    checkFail "$binary has no PIE flag in FLAGS_1."
  grep -qE '^ *INTERP ' <<<"$segments" || checkFail "$binary has no INTERP program header."

  grep -qE '^ *GNU_RELRO ' <<<"$segments" || checkFail "$binary has no GNU_RELRO program header."
  grep -qE '\(BIND_NOW\)|\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags:.* NOW' <<<"$dynamic" ||
    checkFail "$binary binds lazily (no BIND_NOW), so its RELRO is partial."

  stackFlags=$(awk '$1 == "GNU_STACK" { print $7 }' <<<"$segments")
  [ "$stackFlags" = RW ] || checkFail "$binary has stack flags '${stackFlags:-none}', want RW."

  grep -qx '__stack_chk_fail' <<<"$imports" ||
    checkFail "$binary does not import __stack_chk_fail: no function in it is stack-protected."

  fortified=$(grep -E '^__[a-z0-9_]+_chk$' <<<"$imports" | grep -vx '__stack_chk_fail' |
    tr '\n' ' ')
  if [ -n "$fortified" ]; then
    echo "ok: $binary imports fortified $fortified"
  else
    checkFortifyFlags "$binary"
  fi
done

checkFinish "hardening check(s) failed."
echo "All hardening checks passed for: $*"
