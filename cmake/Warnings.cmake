# One warning set for every target of the project, which each target links, and with it the
# project's compile and link options (vantrelle_options).
add_library(vantrelle_warnings INTERFACE)
target_link_libraries(vantrelle_warnings INTERFACE vantrelle_options)
target_compile_options(vantrelle_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion)
if(VANTRELLE_WERROR)
  target_compile_options(vantrelle_warnings INTERFACE -Werror)
endif()
if(VANTRELLE_SANITIZE)
  # The sanitizers' instrumentation makes GCC see uninitialised reads inside the standard
  # library's own templates (std::regex, std::function) that are not there.
  target_compile_options(vantrelle_warnings INTERFACE -Wno-maybe-uninitialized)
endif()
# GCC 12 sees an overlapping copy inside std::string's operator+ on 32-bit processors at -O3
# that is not there (GCC's bug 105329), in the tests' string building.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13 AND
   CMAKE_SIZEOF_VOID_P EQUAL 4)
  target_compile_options(vantrelle_warnings INTERFACE -Wno-restrict)
endif()
