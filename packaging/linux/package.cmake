# `cpack -G DEB` in the build folder makes quellmark_<version>_amd64.deb from what the install
# rules put in place (the program, quellmarkctl, the udev rule, the desktop file, the icons),
# under /usr. Its dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quellmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quellmark")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Utility for the Quellmark USB keyboard")
set(CPACK_PACKAGE_DESCRIPTION "Shows the keyboard's click counter and resets it, updates its \
firmware and uploads key layouts. quellmarkctl does the same from scripts and terminals.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${QUELLMARK_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quellmark Utility maintainers <quellmark@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The udev rule takes effect for a keyboard that is already plugged in, and goes with the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_LIST_DIR}/debian/postinst ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
