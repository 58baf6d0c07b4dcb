# Fails when a source outside the numbers library spells the hardware's long double: the type
# itself, or a floating literal with the L suffix. Such a value is the x87 format on x86 alone
# (a 128-bit format on aarch64 Linux and in the browser, a plain double on Apple's and
# Microsoft's ARM compilers), so a program that computes in it gives other bits elsewhere; the
# working type is Math::Real. The test that holds the software type to the x87 and the
# benchmark that times the two side by side are exempt.
#
#   cmake -DROOT=<source dir> -P NoLongDouble.cmake
cmake_minimum_required(VERSION 3.25)
set(folders program toolkit backend tools tests bench)
set(exempt tests/unit/ExtendedHardwareTest.cpp bench/NumbersBench.cpp)
set(literal "(^|[^A-Za-z0-9_.])(([0-9]*\\.[0-9]*([eE][-+]?[0-9]+)?)|([0-9]+[eE][-+]?[0-9]+)|(0[xX][0-9a-fA-F.]*[pP][-+]?[0-9]+))[lL]([^A-Za-z0-9_]|$)")
set(found)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  foreach(source IN LISTS sources)
    if(source IN_LIST exempt)
      continue()
    endif()
    file(STRINGS ${ROOT}/${source} lines REGEX "long[ \t]+double|${literal}")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      list(APPEND found "${source}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " shown)
  message(FATAL_ERROR "long double outside the numbers library (use Math::Real):\n  ${shown}")
endif()
