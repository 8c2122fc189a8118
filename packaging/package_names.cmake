# Read by cpack for each package it makes: the names of the Windows packages.
# (The Debian package is named by Debian's rule: NAME_VERSION_ARCH.deb.)
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME "quorvane-${CPACK_PACKAGE_VERSION}-win64")
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "quorvane-${CPACK_PACKAGE_VERSION}-setup")
endif()
