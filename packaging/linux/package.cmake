# `cpack -G DEB` in the build folder makes quellmark_<version>_amd64.deb from what the install
# rules put in place (the programs, their manual pages, quellmarkctl's completions, the udev
# rule, the desktop file, the metainfo, the icons, the copyright and the changelog), under /usr.
# Its dependencies come from dpkg-shlibdeps.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/docs.cmake)

# The copyright and the Debian changelog, compressed as Debian wants it (-9n: the same file
# makes the same bytes).
set(QUELLMARK_DEBIAN_REVISION 1)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^quellmark \\(${PROJECT_VERSION}-${QUELLMARK_DEBIAN_REVISION}\\) ")
  message(FATAL_ERROR "packaging/linux/debian/changelog does not begin with "
                      "${PROJECT_VERSION}-${QUELLMARK_DEBIAN_REVISION}: add its entry")
endif()
set(changelog_gz ${PROJECT_BINARY_DIR}/docs/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${changelog_gz}
  COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > ${changelog_gz}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(quellmark_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${changelog_gz}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quellmark)
# What lintian is told to accept, each with its reason beside it.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quellmark)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quellmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quellmark")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Utility for the Quellmark USB keyboard")
# Debian wraps the long description below 80 columns; CPack keeps the line breaks.
set(CPACK_PACKAGE_DESCRIPTION "Shows the keyboard's click counter and resets it, updates its firmware\n\
and uploads key layouts. quellmarkctl does the same from scripts and terminals.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${QUELLMARK_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first packaging of this upstream version; packaging/linux/debian/changelog names it too.
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUELLMARK_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quellmark developers <packaging@quellmark.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own translations: Yes, No, OK and the file dialog in the language of the windows.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The udev rule takes effect for a keyboard that is already plugged in, and goes with the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_LIST_DIR}/debian/postinst ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
