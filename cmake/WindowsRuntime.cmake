# SPDX-License-Identifier: GPL-3.0-or-later
# The DLLs a MinGW-built program needs beside it on Windows besides Qt's:
# the GCC, C++ and threads runtimes. Sets PRIZNAK5_MINGW_RUNTIME_DLLS.
set(PRIZNAK5_MINGW_RUNTIME_DLLS)
if(MINGW)
    foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
        execute_process(
            COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE path
            OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
            message(FATAL_ERROR "The MinGW runtime ${dll} was not found by ${CMAKE_CXX_COMPILER}")
        endif()
        list(APPEND PRIZNAK5_MINGW_RUNTIME_DLLS ${path})
    endforeach()
endif()
