# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages of cmake/Packaging.cmake: a ZIP of the self-contained
# program folder, an NSIS installer (from this project's own template,
# cmake/windows/NSIS.template.in) and an MSI package for deployment by group
# policy (cmake/windows/CPackMsi.cmake, with Debian's wixl).
set(CPACK_GENERATOR ZIP NSIS External)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Priznak5)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Priznak5)
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)

# The version as Windows resources and MSI write it, and the copyright, for
# the installers' own version information.
# cmake/CPackProjectConfig.cmake makes it again from a version given to
# cpack (-D CPACK_PACKAGE_VERSION=...), and the file names with it.
set(CPACK_PRIZNAK5_VERSION_QUAD
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(CPACK_PRIZNAK5_CONFIGURED_FILE_NAME priznak5-${PROJECT_VERSION}-win64)
set(CPACK_PRIZNAK5_COPYRIGHT ${PRIZNAK5_COPYRIGHT})

set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME ${PRIZNAK5_PRODUCT_NAME})
set(CPACK_NSIS_PACKAGE_NAME ${PRIZNAK5_PRODUCT_NAME})
set(CPACK_NSIS_INSTALLED_ICON_NAME Priznak5.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/priznak5.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/priznak5.ico)
set(CPACK_NSIS_URL_INFO_ABOUT ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_NSIS_CONTACT "drill@priznak5.example.org")

# The MSI package: CPack stages the installed tree, and the script builds the
# package from it.
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/windows/CPackMsi.cmake)
set(CPACK_PRIZNAK5_MSI_SOURCE ${PROJECT_SOURCE_DIR}/assets/windows/priznak5.wxs)
# Its custom action, built by app/CMakeLists.txt.
set(CPACK_PRIZNAK5_MSI_ACTIONS ${PROJECT_BINARY_DIR}/msi/priznak5-msi-actions.dll)
