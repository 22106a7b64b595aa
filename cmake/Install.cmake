# Installing like a Linux desktop program: the desktop entry, the icon, AppStream
# metainfo, the udev rule for the converter and the man pages; and a .deb.

set(ZORVAT_APP_ID "com.zorvat.zorvatkey")

install(FILES ${CMAKE_SOURCE_DIR}/res/linux/${ZORVAT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/res/linux/${ZORVAT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The .km file type (shared-mime-info), which the desktop entry opens.
install(FILES ${CMAKE_SOURCE_DIR}/res/linux/${ZORVAT_APP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/res/icons/zorvatkey.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZORVAT_APP_ID}.svg)
foreach(size 16 32 48 64 128 256)
  set(png ${CMAKE_SOURCE_DIR}/res/icons/hicolor/${size}x${size}/apps/zorvatkey.png)
  if(EXISTS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZORVAT_APP_ID}.png)
  endif()
endforeach()

# The udev rule is installed beside the USB transport (top-level CMakeLists.txt).

# The man pages, the licence summary and the changelog as a Debian system keeps
# them: the pages and the changelog compressed (gzip -9n: the same bytes on each
# build), the copyright in the machine-readable format.
set(ZORVAT_PACKED_DIR ${CMAKE_BINARY_DIR}/packed)
set(ZORVAT_PACKED)
# zorvat_gzip(SOURCE NAME): SOURCE compressed as ${ZORVAT_PACKED_DIR}/NAME.gz.
function(zorvat_gzip source name)
  set(out ${ZORVAT_PACKED_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZORVAT_PACKED_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${ZORVAT_PACKED_DIR}/${name}
    COMMAND gzip -9nf ${ZORVAT_PACKED_DIR}/${name}
    DEPENDS ${source}
    VERBATIM)
  set(ZORVAT_PACKED ${ZORVAT_PACKED} ${out} PARENT_SCOPE)
endfunction()
zorvat_gzip(${CMAKE_SOURCE_DIR}/docs/man/zorvatkey.1 zorvatkey.1)
zorvat_gzip(${CMAKE_SOURCE_DIR}/docs/man/zorvatctl.1 zorvatctl.1)
zorvat_gzip(${CMAKE_SOURCE_DIR}/res/debian/changelog changelog)
add_custom_target(zorvat_packed ALL DEPENDS ${ZORVAT_PACKED})

install(FILES ${ZORVAT_PACKED_DIR}/zorvatkey.1.gz ${ZORVAT_PACKED_DIR}/zorvatctl.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/res/debian/copyright ${ZORVAT_PACKED_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvatkey)

# The changelog's newest entry names the version the package is built as.
file(STRINGS ${CMAKE_SOURCE_DIR}/res/debian/changelog ZORVAT_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ZORVAT_CHANGELOG_TOP MATCHES "^zorvatkey \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "res/debian/changelog: the newest entry is not for version ${PROJECT_VERSION}: "
    "add one for this version")
endif()

# --- .deb ----------------------------------------------------------------------
set(CPACK_PACKAGE_NAME "zorvatkey")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zorvat")
set(CPACK_PACKAGE_CONTACT "Zorvat <support@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Key map editor for the Zorvat keyboard-and-mouse converter")
# Lines of the long description stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "Assign keys, mouse buttons and wheel directions to the 22 inputs of the\n\
Zorvat converter, keep key maps in .km files, write them into the converter,\n\
read them back and update its firmware.\n\
Includes zorvatctl, a command-line tool for the same tasks.")
set(CPACK_PACKAGE_FILE_NAME "zorvatkey_${PROJECT_VERSION}_amd64")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides the libraries the programs link (found by dpkg-shlibdeps): the SVG
# icon engine, Qt's Wayland platform plugin (so that the editor runs natively
# in Wayland sessions), Qt's own translations (its dialogs in the user's
# language) and a font with Chinese characters.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-wayland, qt6-translations-l10n, libusb-1.0-0, libexpat1, fonts-noto-cjk | fonts-wqy-microhei, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
