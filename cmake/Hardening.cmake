# Release binaries are position-independent, fully RELRO, stack-protected and fortified.
# tests/hardening reads the built binaries back and fails when any of these is missing.
# Windows executables get the PE counterparts: a relocatable image with high-entropy ASLR, DEP,
# the stack protector and the fortified calls; tests/win32 reads those back.
# WebAssembly has no such hardening to ask for: its memory is checked by the browser.
if(EMSCRIPTEN)
  return()
endif()
if(WIN32)
  target_compile_options(vantrelle_options INTERFACE -fstack-protector-strong)
  target_compile_definitions(vantrelle_options INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  target_link_options(vantrelle_options INTERFACE -Wl,--dynamicbase -Wl,--high-entropy-va
    -Wl,--nxcompat -fstack-protector-strong)
  return()
endif()

# Executables link with -pie only under the NEW behaviour of CMP0083 and after
# check_pie_supported(); the compiler's own default is not relied upon.
cmake_policy(SET CMP0083 NEW)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported(OUTPUT_VARIABLE pieOutput LANGUAGES C CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
  message(FATAL_ERROR "The C++ linker cannot make position-independent executables:\n${pieOutput}")
endif()

target_compile_options(vantrelle_options INTERFACE -fstack-protector-strong)

# The fortified library functions need optimisation to see buffer sizes, so they are asked for
# only in the optimised configurations. Sanitized builds leave them out: AddressSanitizer does
# not support them, and calls that go to the _chk variants can escape its checks.
if(NOT VANTRELLE_SANITIZE)
  target_compile_definitions(vantrelle_options INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

target_link_options(vantrelle_options INTERFACE -Wl,-z,relro -Wl,-z,now)
