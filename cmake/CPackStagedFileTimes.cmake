# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack between staging the installed files and packing them
# (CPACK_PRE_BUILD_SCRIPTS, from cmake/Reproducible.cmake): gives every staged
# file and folder the time SOURCE_DATE_EPOCH. Installing keeps the files'
# build and checkout times, and a packer that stores the files' own times (an
# NSIS script's File command, an MSI's cabinet) would store those.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
endif()
execute_process(
    COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "Could not give the staged files in ${CPACK_TEMPORARY_DIRECTORY} their time")
endif()
