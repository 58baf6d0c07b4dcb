# Script half of vantrelle_discover_qt_tests: lists PROGRAM's test functions and writes OUTPUT,
# the CTest file with one test per function. See QtTestDiscovery.cmake.
cmake_minimum_required(VERSION 3.25)
include(${CONFIG})

# A sanitized build must not fail the listing on what the leak checker says at exit; the tests
# themselves run with the leak checker on.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${environment} ASAN_OPTIONS=detect_leaks=0 ${emulator} ${PROGRAM}
          -functions
  WORKING_DIRECTORY ${workingDirectory}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -functions failed (${result}):\n${listing}\n${errors}")
endif()

string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_]*\\(\\)" lines "${listing}")
set(slots)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\n?([A-Za-z0-9_]+)\\(\\)$" "\\1" slot "${line}")
  list(APPEND slots ${slot})
endforeach()
if(NOT slots)
  message(FATAL_ERROR "${PROGRAM} lists no test functions:\n${listing}\n${errors}")
endif()

# slotEnvironment is a flat list: slot, var=value, slot, var=value...
list(LENGTH slotEnvironment pairs)
math(EXPR odd "${pairs} % 2")
if(odd)
  message(FATAL_ERROR "SLOT_ENVIRONMENT needs a setting after each function name")
endif()
set(index 0)
while(index LESS pairs)
  list(GET slotEnvironment ${index} slot)
  if(NOT slot IN_LIST slots)
    message(FATAL_ERROR "SLOT_ENVIRONMENT names ${slot}, which ${PROGRAM} does not have")
  endif()
  math(EXPR index "${index} + 2")
endwhile()

# A program built for another processor runs behind its emulator, in the listing and the tests.
set(runner)
foreach(word IN LISTS emulator)
  string(APPEND runner "[==[${word}]==] ")
endforeach()
set(text "# Written by QtTestDiscoveryRun.cmake from ${PROGRAM} -functions.\n")
foreach(slot IN LISTS slots)
  set(slotSettings ${environment})
  set(index 0)
  while(index LESS pairs)
    list(GET slotEnvironment ${index} name)
    math(EXPR valueIndex "${index} + 1")
    if(name STREQUAL slot)
      list(GET slotEnvironment ${valueIndex} value)
      list(APPEND slotSettings ${value})
    endif()
    math(EXPR index "${index} + 2")
  endwhile()
  string(APPEND text
    "add_test([==[${prefix}${slot}]==] ${runner}[==[${PROGRAM}]==] [==[${slot}]==])\n"
    "set_tests_properties([==[${prefix}${slot}]==] PROPERTIES\n"
    "  ENVIRONMENT [==[${slotSettings}]==] TIMEOUT ${timeout}\n"
    "  WORKING_DIRECTORY [==[${workingDirectory}]==]\n"
    "  SKIP_REGULAR_EXPRESSION [==[SKIP   : ]==])\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
