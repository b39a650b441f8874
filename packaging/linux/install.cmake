# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in place for a desktop user: the program, the udev rule that lets
# the user at the seat open the keyboard, the desktop entry and the icon.
include(GNUInstallDirs)
set(QUELLMARK_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QUELLMARK_RES_DIR ${PROJECT_SOURCE_DIR}/src/res)

install(TARGETS quellmark RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUELLMARK_PACKAGING_DIR}/70-quellmark.rules DESTINATION lib/udev/rules.d)
# The desktop entry and the metainfo in every language of po/LINGUAS, merged from the English
# templates and the translations beside them.
find_program(MSGFMT msgfmt REQUIRED)
# gettext's own rules for metainfo files leave the keywords untranslated, without a word;
# AppStream's (package appstream) take their place where installed, in gettext's own prefix.
get_filename_component(gettext_prefix ${MSGFMT} DIRECTORY)
get_filename_component(gettext_prefix ${gettext_prefix} DIRECTORY)
if(NOT EXISTS ${gettext_prefix}/share/gettext/its/metainfo.its)
  message(FATAL_ERROR "${gettext_prefix}/share/gettext/its/metainfo.its is missing: without "
                      "AppStream's gettext rules the metainfo's keywords stay untranslated. "
                      "Install appstream.")
endif()
set(packaging_po_dir ${QUELLMARK_PACKAGING_DIR}/po)
file(GLOB packaging_po_files ${packaging_po_dir}/*.po)
set(packaging_out_dir ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_out_dir})
set(translated_desktop_file ${packaging_out_dir}/org.quellmark.quellmark.desktop)
set(translated_metainfo_file ${packaging_out_dir}/org.quellmark.quellmark.metainfo.xml)
foreach(kind desktop xml)
  if(kind STREQUAL desktop)
    set(template ${QUELLMARK_PACKAGING_DIR}/org.quellmark.quellmark.desktop)
    set(output ${translated_desktop_file})
  else()
    set(template ${QUELLMARK_PACKAGING_DIR}/org.quellmark.quellmark.metainfo.xml)
    set(output ${translated_metainfo_file})
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${MSGFMT} --${kind} --template=${template} -d ${packaging_po_dir} -o ${output}
    DEPENDS ${template} ${packaging_po_files} ${packaging_po_dir}/LINGUAS
    COMMENT "Translating ${template}"
    VERBATIM)
endforeach()
add_custom_target(quellmark_packaging_translations ALL
                  DEPENDS ${translated_desktop_file} ${translated_metainfo_file})
install(FILES ${translated_desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUELLMARK_RES_DIR}/quellmark.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 256)
  install(FILES ${QUELLMARK_RES_DIR}/quellmark-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quellmark.png)
endforeach()
# The default-layout pictures that "See default layout" opens; the program looks for them in
# ../share/quellmark beside its own folder when the current directory has none.
install(FILES ${layout_picture_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/quellmark)
# What software centres read: the summary, the keyboard the utility is for (its USB modalias)
# and the desktop entry that starts it.
install(FILES ${translated_metainfo_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The newest release listed there is the one being built.
file(READ ${QUELLMARK_PACKAGING_DIR}/org.quellmark.quellmark.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\"" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest release in org.quellmark.quellmark.metainfo.xml is not "
                      "${PROJECT_VERSION}: list this version there")
endif()
