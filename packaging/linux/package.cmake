# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package is built from debian/ with debhelper (`dpkg-buildpackage -us -uc -b`), which
# runs these install rules with Debian's build flags. What is checked here: a new version has its
# changelog entry.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/docs.cmake)

file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^quellmark \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog does not begin with ${PROJECT_VERSION}: add its entry")
endif()
