# Runs every benchmark briefly with JSON output and checks that the output parses, that each
# benchmark ran for all six option pairs and that none failed (the pixel checks of the floor and
# of the canvas among them). Timings are not looked at.
# Usage: cmake -DBENCH=<vantrelle_bench> -P SmokeTest.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND ${BENCH} --benchmark_min_time=0.01 --benchmark_format=json
  OUTPUT_VARIABLE json
  ERROR_VARIABLE diagnostics
  RESULT_VARIABLE exitCode)
if(NOT exitCode EQUAL 0)
  message(FATAL_ERROR "vantrelle_bench exited with ${exitCode}:\n${diagnostics}")
endif()

string(JSON count ERROR_VARIABLE parseError LENGTH "${json}" benchmarks)
if(parseError)
  message(FATAL_ERROR "The JSON output does not parse (${parseError}):\n${json}")
endif()

set(seen)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${json}" benchmarks ${index} name)
  string(JSON failed ERROR_VARIABLE noError GET "${json}" benchmarks ${index} error_occurred)
  if(failed)
    string(JSON why GET "${json}" benchmarks ${index} error_message)
    message(FATAL_ERROR "${name} failed: ${why}")
  endif()
  list(APPEND seen ${name})
endforeach()

foreach(benchmark BM_Draw BM_Floor BM_Cairo BM_Seeds BM_Canvas BM_Spirals)
  foreach(options 0/0 0/1 1/0 1/1 2/0 2/1)
    if(NOT "${benchmark}/${options}" IN_LIST seen)
      message(FATAL_ERROR "${benchmark}/${options} did not run; ran: ${seen}")
    endif()
  endforeach()
endforeach()
if(NOT diagnostics MATCHES "Draw/Floor")
  message(FATAL_ERROR "The goal table is missing from standard error:\n${diagnostics}")
endif()
