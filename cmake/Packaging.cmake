# SPDX-License-Identifier: GPL-3.0-or-later
# Packages of the program made by `cpack` in a build directory: on Linux a
# Debian package of what `cmake --install` puts under /usr, on Windows a ZIP of
# the self-contained program folder and an installer with a Start-menu entry
# and an uninstaller.
set(CPACK_PACKAGE_NAME priznak5)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Priznak5 developers")
set(CPACK_PACKAGE_CONTACT "Priznak5 developers <drill@priznak5.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://priznak5.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill on the divisibility rule for 5")
set(CPACK_PACKAGE_DESCRIPTION
    "A small window for school learners: fifteen random numbers from 1 to 900\n"
    "lie on cards, and the learner presses every card whose number divides by 5.\n"
    "A pressed card turns light green when its number divides by 5 and light\n"
    "pink when it does not. The texts of the window are Russian.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
    set(CPACK_GENERATOR ZIP NSIS)
    set(CPACK_SYSTEM_NAME win64)
    set(CPACK_PACKAGE_INSTALL_DIRECTORY Priznak5)
    # The Start-menu entry: the program under the window's own title.
    set(CPACK_PACKAGE_EXECUTABLES Priznak5 "${PRIZNAK5_CAPTION}")
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_DISPLAY_NAME "${PRIZNAK5_CAPTION}")
    set(CPACK_NSIS_PACKAGE_NAME "${PRIZNAK5_CAPTION}")
    set(CPACK_NSIS_INSTALLED_ICON_NAME Priznak5.exe)
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/priznak5.ico)
    set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/priznak5.ico)
    set(CPACK_NSIS_URL_INFO_ABOUT ${CPACK_PACKAGE_HOMEPAGE_URL})
    set(CPACK_NSIS_CONTACT "drill@priznak5.example.org")
    # A new version replaces the old one in place rather than beside it.
    set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
    # The installer keeps its folder under a key of the vendor's; the
    # uninstaller removes that key but would leave the vendor's key, empty.
    set(vendor_key "Software\\\\${CPACK_PACKAGE_VENDOR}")
    set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
        "DeleteRegKey SHCTX '${vendor_key}\\\\${CPACK_PACKAGE_INSTALL_DIRECTORY}'
  DeleteRegKey /ifempty SHCTX '${vendor_key}'")
    # A 64-bit installer for the 64-bit program: it needs no 32-bit subsystem
    # (WOW64 on Windows, wine32 under wine), and its "Apps and features" entry
    # lands in the registry view the program itself sees rather than under
    # WOW6432Node. The amd64 target is a Unicode one, as the Cyrillic names
    # above need.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CPACK_PACKAGE_HOMEPAGE_URL})
    set(CPACK_DEBIAN_PACKAGE_SECTION education)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The window is laid out for Arial-metric fonts; the package brings them.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
endif()

include(CPack)
