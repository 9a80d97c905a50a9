# SPDX-License-Identifier: GPL-3.0-or-later
# Builds whose bytes depend on the sources alone: two clones of one commit,
# built in different folders at different times, give the same program and
# the same packages. What would differ otherwise, and what this file does:
# - The compilers write the source and build folders into the debug info and
#   the linker hashes that into the build id, which stripping keeps: both
#   folders are mapped to ".". gdb then finds the sources when started in the
#   source folder (or given it with `directory`).
# - MinGW's linker writes the link time into the PE header: it writes 0
#   (strip then writes SOURCE_DATE_EPOCH into the packaged program's).
# - The packages' archives and the files in them carry times: cpack runs with
#   SOURCE_DATE_EPOCH, the time of the last commit unless it is given
#   (cmake/CPackProjectConfig.cmake), and gives the staged files that time
#   (cmake/CPackStagedFileTimes.cmake).
# The compiled-in resources would carry their files' times too: see
# assets/CMakeLists.txt. The build writes no date of its own.

# GCC tries the last map first, so the build folder, which usually lies
# inside the source folder, comes after it. The resource compiler takes no
# such option.
add_compile_options(
    $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>
    $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=.>)

if(MINGW)
    add_link_options(LINKER:--no-insert-timestamp)
endif()

# Read by cpack for each of its generators, before it installs anything.
find_package(Git QUIET)
set(CPACK_PRIZNAK5_GIT "${GIT_EXECUTABLE}")
set(CPACK_PRIZNAK5_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake)
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CPackStagedFileTimes.cmake)
