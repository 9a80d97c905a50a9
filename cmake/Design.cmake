# SPDX-License-Identifier: GPL-3.0-or-later
# The design's constants (cmake/design.sh, their one source) as CMake
# variables of the same names, and generated for the other languages:
#
#     target priznak5_design     #include "generated/designconstants.h"
#     PRIZNAK5_DESIGN_PYTHON_DIR holds priznak5_design.py
set(design_source ${PROJECT_SOURCE_DIR}/cmake/design.sh)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${design_source})
file(STRINGS ${design_source} design_lines REGEX "^PRIZNAK5_[A-Z0-9_]+=" ENCODING UTF-8)
foreach(line IN LISTS design_lines)
    if(NOT line MATCHES "^(PRIZNAK5_[A-Z0-9_]+)=(\"([^\"\\\\$`]*)\"|([0-9]+))$")
        message(FATAL_ERROR "${design_source}: neither a number nor a plain quoted string: ${line}")
    endif()
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_3}${CMAKE_MATCH_4}")
endforeach()
separate_arguments(PRIZNAK5_WINDOW_MANAGERS UNIX_COMMAND "${PRIZNAK5_WINDOW_MANAGERS}")

set(design_dir ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/designconstants.h.in ${design_dir}/designconstants.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/priznak5_design.py.in ${design_dir}/priznak5_design.py @ONLY)
set(PRIZNAK5_DESIGN_PYTHON_DIR ${design_dir})
add_library(priznak5_design INTERFACE)
target_include_directories(priznak5_design INTERFACE ${PROJECT_BINARY_DIR})
