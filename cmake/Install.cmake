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

install(FILES ${CMAKE_SOURCE_DIR}/docs/man/zorvatkey.1 ${CMAKE_SOURCE_DIR}/docs/man/zorvatctl.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# --- .deb ----------------------------------------------------------------------
set(CPACK_PACKAGE_NAME "zorvatkey")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zorvat")
set(CPACK_PACKAGE_CONTACT "Zorvat <support@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Key map editor for the Zorvat keyboard-and-mouse converter")
set(CPACK_PACKAGE_DESCRIPTION
  "Assign keys, mouse buttons and wheel directions to the 22 inputs of the Zorvat converter, keep key maps in .km files, write them into the converter, read them back and update its firmware. Includes zorvatctl, a command-line tool for the same tasks.")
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
