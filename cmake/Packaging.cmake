# Debian package of the program. `cpack` in a build directory packs what
# `cmake --install` would put under /usr into priznak5_<version>_<arch>.deb;
# the dependencies come from the libraries the executable links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME priznak5)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Priznak5 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill on the divisibility rule for 5")
set(CPACK_PACKAGE_DESCRIPTION
    "A small window for school learners: fifteen random numbers from 1 to 900\n"
    "lie on cards, and the learner presses every card whose number divides by 5.\n"
    "A pressed card turns light green when its number divides by 5 and light\n"
    "pink when it does not. The texts of the window are Russian.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Priznak5 developers")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window is laid out for Arial-metric fonts; the package brings them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

include(CPack)
