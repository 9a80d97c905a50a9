# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles the Windows resource scripts with the MinGW resource compiler and
# reads the results back: the icon group MAINICON and the version resource
# (type 16, number 1) must be Russian (1049), the manifest resource type 24,
# number 1, language neutral.
#
# cmake -DWINDRES=... -DPREPROCESSOR=... "-DSCRIPTS=.../priznak5.rc;.../version.rc"
#       -DOUTPUT_DIR=... -P check_windows_resources.cmake

foreach(variable WINDRES PREPROCESSOR SCRIPTS OUTPUT_DIR)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

# The script needs only the C preprocessor, which any C++ compiler provides;
# the MinGW C compiler that windres would call by default is not required.
set(preprocess
    --preprocessor=${PREPROCESSOR}
    --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED)

set(listing "")
foreach(script IN LISTS SCRIPTS)
    get_filename_component(name "${script}" NAME_WE)
    set(output ${OUTPUT_DIR}/${name}.res)
    execute_process(
        COMMAND ${WINDRES} ${preprocess} ${script} -O coff -o ${output}
        RESULT_VARIABLE result
        ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "windres could not compile ${script}:\n${errors}")
    endif()

    execute_process(
        COMMAND ${WINDRES} -J coff -i ${output} -O rc
        RESULT_VARIABLE result
        OUTPUT_VARIABLE script_listing
        ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "windres could not read back ${output}:\n${errors}")
    endif()
    string(APPEND listing "${script_listing}\n")
endforeach()

# The listing names each resource as "<name> <type>" below the last LANGUAGE
# statement that applies to it.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(language "")
set(resources "")
foreach(line IN LISTS lines)
    if(line MATCHES "^LANGUAGE ([0-9]+), ([0-9]+)")
        math(EXPR language "${CMAKE_MATCH_2} * 1024 + ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(\"[^\"]+\"|[0-9]+) ([0-9]+) ")
        list(APPEND resources "${CMAKE_MATCH_1} type ${CMAKE_MATCH_2} language ${language}")
    elseif(line MATCHES "^(\"[^\"]+\"|[0-9]+) VERSIONINFO")
        list(APPEND resources "${CMAKE_MATCH_1} type 16 language ${language}")
    endif()
endforeach()

set(failed FALSE)
foreach(wanted
        "\"MAINICON\" type 14 language 1049"
        "1 type 16 language 1049"
        "1 type 24 language 0")
    list(FIND resources "${wanted}" found)
    if(found EQUAL -1)
        message(SEND_ERROR "missing resource: ${wanted}")
        set(failed TRUE)
    endif()
endforeach()
list(FILTER resources INCLUDE REGEX " type (14|16|24) ")
list(LENGTH resources groups_and_manifests)
if(NOT groups_and_manifests EQUAL 3)
    message(SEND_ERROR "expected one icon group, one version resource and one manifest, found: ${resources}")
    set(failed TRUE)
endif()
if(failed)
    message(FATAL_ERROR "resources found: ${resources}")
endif()
