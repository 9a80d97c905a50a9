# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE, from
# cmake/Reproducible.cmake), so that two packages of one commit are the same
# whenever and wherever they are made.

# SOURCE_DATE_EPOCH, unless it is given, is the time of the sources' last
# commit. cpack's archives use it for their entries and headers, and the tools
# cpack runs see it too: strip writes it into a Windows program's header.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_PRIZNAK5_GIT)
    execute_process(
        COMMAND ${CPACK_PRIZNAK5_GIT} -C ${CPACK_PRIZNAK5_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE commit_time
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET
        RESULT_VARIABLE failed)
    if(NOT failed AND commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
    else()
        message(STATUS "No commit in ${CPACK_PRIZNAK5_SOURCE_DIR}: the packages carry today's"
            " times unless SOURCE_DATE_EPOCH is set")
    endif()
endif()

# A ZIP stores its files' times as local times, in the time zone of the
# process that writes it: the packages are written in UTC.
set(ENV{TZ} UTC)

# makensis stores each file's time, and CPack's own NSIS script packs a file
# that CPack writes just before it runs makensis (the options page's
# NSIS.InstallOptions.ini), after the staged files got their time. The
# installed files get the time they are installed at instead.
if(CPACK_GENERATOR STREQUAL "NSIS")
    string(APPEND CPACK_NSIS_DEFINES "\n  SetDateSave off")
endif()

# A package of another version from the same build (`cpack -D
# CPACK_PACKAGE_VERSION=1.0.1`) carries that version in its file name and its
# version information too, unless the file name is given as well.
if(DEFINED CPACK_PRIZNAK5_VERSION_QUAD AND CPACK_PACKAGE_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    set(CPACK_PRIZNAK5_VERSION_QUAD "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.0")
    if(CPACK_PACKAGE_FILE_NAME STREQUAL CPACK_PRIZNAK5_CONFIGURED_FILE_NAME)
        set(CPACK_PACKAGE_FILE_NAME priznak5-${CPACK_PACKAGE_VERSION}-win64)
    endif()
endif()
