# SPDX-License-Identifier: GPL-3.0-or-later
# The files of a font family as fontconfig finds them, since Debian's releases keep
# the same fonts in different folders (Liberation under truetype/liberation2 on
# Debian 12, truetype/liberation on Debian 13).
function(priznak5_font_files family out)
    find_program(PRIZNAK5_FC_LIST fc-list REQUIRED)
    execute_process(COMMAND ${PRIZNAK5_FC_LIST} --format=%{file}\\n :family=${family}
        OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" files "${files}")
    list(SORT files)
    if(NOT files)
        message(FATAL_ERROR "fontconfig finds no font of the family ${family}: "
            "install the packages of scripts/setup/debian-packages.txt")
    endif()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
