# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles the Windows resource script with the MinGW resource compiler and
# reads the result back: the icon group MAINICON must be Russian (1049) and
# the manifest resource type 24, number 1, language neutral.
#
# cmake -DWINDRES=... -DPREPROCESSOR=... -DSCRIPT=.../priznak5.rc -DOUTPUT=.../priznak5.res
#       -P check_windows_resources.cmake

foreach(variable WINDRES PREPROCESSOR SCRIPT OUTPUT)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

# The script needs only the C preprocessor, which any C++ compiler provides;
# the MinGW C compiler that windres would call by default is not required.
set(preprocess
    --preprocessor=${PREPROCESSOR}
    --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED)

execute_process(
    COMMAND ${WINDRES} ${preprocess} ${SCRIPT} -O coff -o ${OUTPUT}
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "windres could not compile ${SCRIPT}:\n${errors}")
endif()

execute_process(
    COMMAND ${WINDRES} -J coff -i ${OUTPUT} -O rc
    RESULT_VARIABLE result
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "windres could not read back ${OUTPUT}:\n${errors}")
endif()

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
    endif()
endforeach()

set(failed FALSE)
foreach(wanted
        "\"MAINICON\" type 14 language 1049"
        "1 type 24 language 0")
    list(FIND resources "${wanted}" found)
    if(found EQUAL -1)
        message(SEND_ERROR "missing resource: ${wanted}")
        set(failed TRUE)
    endif()
endforeach()
list(FILTER resources INCLUDE REGEX " type (14|24) ")
list(LENGTH resources groups_and_manifests)
if(NOT groups_and_manifests EQUAL 2)
    message(SEND_ERROR "expected one icon group and one manifest, found: ${resources}")
    set(failed TRUE)
endif()
if(failed)
    message(FATAL_ERROR "resources found: ${resources}")
endif()
