# SPDX-License-Identifier: GPL-3.0-or-later
# Packages of the program made by `cpack` in a build directory: on Linux a
# Debian package of what `cmake --install` puts under /usr, on Windows the
# packages of cmake/WindowsPackaging.cmake.
set(CPACK_PACKAGE_NAME priznak5)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${PRIZNAK5_VENDOR})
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
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackaging.cmake)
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
