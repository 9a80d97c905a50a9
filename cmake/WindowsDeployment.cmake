# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules that make the installed folder self-contained on Windows: the
# program with the Qt and MinGW runtime DLLs beside it and the plugins it
# loads in the subfolders Qt looks for beside the executable. This is the
# layout windeployqt would make; Debian has no windeployqt.
include(${PROJECT_SOURCE_DIR}/cmake/WindowsRuntime.cmake)

install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME DESTINATION .)
install(FILES ${PRIZNAK5_MINGW_RUNTIME_DLLS} DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION styles)
# The pictures are PNG, which Qt Gui reads without an image format plugin.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
