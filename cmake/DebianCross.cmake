# What every cross-build for a Debian architecture shares; included by its toolchain file in
# cmake/toolchains/, which names the architecture first:
#
#   VANTRELLE_DEBIAN_ARCH   Debian's name (armhf), also the .deb's architecture
#   VANTRELLE_CROSS_TRIPLET the cross compiler's prefix (arm-linux-gnueabihf)
#   VANTRELLE_MULTIARCH     the libraries' folder under /usr/lib (arm-linux-gnueabihf)
#   VANTRELLE_QEMU_NAME     qemu's user-mode emulator for it (qemu-arm)
#
# The compiler is Debian's g++-<triplet> with its own C library; the other libraries come from a
# root of that architecture's packages, sysroots/<arch> beside the sources, which
# scripts/deps-arch.sh <arch> prepares. Programs built here run on this machine under qemu,
# with the root as the place where their loader, libraries and plugins are; CTest and gtest
# discovery run them that way.
set(CMAKE_SYSTEM_NAME Linux)

set(crossTriple ${VANTRELLE_CROSS_TRIPLET})
find_program(CMAKE_C_COMPILER NAMES ${crossTriple}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${crossTriple}-g++ REQUIRED)
find_program(CMAKE_AR NAMES ${crossTriple}-gcc-ar ${crossTriple}-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES ${crossTriple}-gcc-ranlib ${crossTriple}-ranlib REQUIRED)
find_program(CMAKE_STRIP NAMES ${crossTriple}-strip)
find_program(CMAKE_OBJDUMP NAMES ${crossTriple}-objdump)

get_filename_component(sysrootDefault ${CMAKE_CURRENT_LIST_DIR}/../sysroots/${VANTRELLE_DEBIAN_ARCH}
  ABSOLUTE)
set(VANTRELLE_SYSROOT ${sysrootDefault} CACHE PATH
  "The root of ${VANTRELLE_DEBIAN_ARCH} libraries (scripts/deps-arch.sh ${VANTRELLE_DEBIAN_ARCH})")
if(NOT EXISTS ${VANTRELLE_SYSROOT}/run-under-qemu)
  message(FATAL_ERROR "No ${VANTRELLE_DEBIAN_ARCH} libraries in ${VANTRELLE_SYSROOT}: "
    "run scripts/deps-arch.sh ${VANTRELLE_DEBIAN_ARCH} first")
endif()
set(CMAKE_SYSROOT ${VANTRELLE_SYSROOT})
set(CMAKE_LIBRARY_ARCHITECTURE ${VANTRELLE_MULTIARCH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(rootLibraries ${VANTRELLE_SYSROOT}/usr/lib/${VANTRELLE_MULTIARCH})
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${VANTRELLE_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${rootLibraries}/pkgconfig:${VANTRELLE_SYSROOT}/usr/share/pkgconfig)

# Qt's code generators (moc, uic, rcc) are the host's.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# The .deb: dpkg-shlibdeps finds the libraries in the root and their packages in the root's dpkg
# records (DebianCrossPackage.cmake, which cpack reads, points it there).
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VANTRELLE_DEBIAN_ARCH})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${VANTRELLE_SYSROOT}/lib/${VANTRELLE_MULTIARCH}
  ${rootLibraries})
set(CPACK_VANTRELLE_DPKG_ADMINDIR ${VANTRELLE_SYSROOT}/var/lib/dpkg)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/DebianCrossPackage.cmake)

# qemu with the root as the place of the loader and libraries, in one word (the root's
# run-under-qemu), as the tests that start programs themselves take it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTRELLE_SYSROOT}/run-under-qemu)
