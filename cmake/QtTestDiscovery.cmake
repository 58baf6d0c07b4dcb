# vantrelle_discover_qt_tests(TARGET PREFIX prefix [ENVIRONMENT var=value...] [TIMEOUT seconds]
#                             [SLOT_ENVIRONMENT slot var=value [slot var=value...]])
#
# Runs every test function of a Qt Test program as a CTest test of its own, named PREFIX and
# the function's name, each in a process of its own. The functions are listed from the built
# program itself (its -functions option) each time it is linked, so a new test function runs
# without a change here. ENVIRONMENT holds for every test and for the listing; SLOT_ENVIRONMENT
# adds to one function's environment, and naming a function the program does not have fails
# the build. A function that skips itself shows as skipped, not as passed.
set(vantrelleQtTestDiscoveryScript ${CMAKE_CURRENT_LIST_DIR}/QtTestDiscoveryRun.cmake)

function(vantrelle_discover_qt_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;TIMEOUT" "ENVIRONMENT;SLOT_ENVIRONMENT")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 60)
  endif()
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  # What the listing needs besides the program's path, in a file: lists with semicolons do not
  # survive a command line.
  file(WRITE ${base}_discovery.cmake
    "set(prefix [==[${arg_PREFIX}]==])\n"
    "set(environment [==[${arg_ENVIRONMENT}]==])\n"
    "set(slotEnvironment [==[${arg_SLOT_ENVIRONMENT}]==])\n"
    "set(timeout ${arg_TIMEOUT})\n"
    "set(workingDirectory [==[${CMAKE_CURRENT_BINARY_DIR}]==])\n"
    "set(emulator [==[${CMAKE_CROSSCOMPILING_EMULATOR}]==])\n")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DCONFIG=${base}_discovery.cmake
            -DOUTPUT=${base}_tests.cmake -P ${vantrelleQtTestDiscoveryScript}
    BYPRODUCTS ${base}_tests.cmake
    COMMENT "Listing the test functions of ${target}"
    VERBATIM)
  # Until the program is built there is nothing to list; a test says so instead of silence.
  file(WRITE ${base}_include.cmake
    "if(EXISTS [==[${base}_tests.cmake]==])\n"
    "  include([==[${base}_tests.cmake]==])\n"
    "else()\n"
    "  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
