# Read by cpack for a cross-built .deb (cmake/DebianCross.cmake): dpkg-shlibdeps reads the
# objects as the package's architecture and looks their libraries up in the dpkg records of the
# root they were linked against.
set(ENV{DEB_HOST_ARCH} ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
set(ENV{DPKG_ADMINDIR} ${CPACK_VANTRELLE_DPKG_ADMINDIR})
