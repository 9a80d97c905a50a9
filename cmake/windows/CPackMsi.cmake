# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the MSI package from the tree CPack's External generator has staged:
# writes the WiX fragment of the installed files, the program's with its
# Start-menu shortcut, and runs Debian's wixl on it and on
# assets/windows/priznak5.wxs. Run by cpack (CPACK_EXTERNAL_PACKAGE_SCRIPT);
# `cpack -G External -D CPACK_PACKAGE_VERSION=X.Y.Z` makes the package of
# another version from the same tree.

find_program(WIXL wixl)
if(NOT WIXL)
    message(FATAL_ERROR "wixl (Debian package wixl) is needed for the MSI package")
endif()

set(tree ${CPACK_TEMPORARY_DIRECTORY})
if(NOT EXISTS ${tree}/Priznak5.exe)
    message(FATAL_ERROR "the staged tree ${tree} has no Priznak5.exe")
endif()
# The custom action that closes the running program, beside the tree, where
# the source names it relative to the tree (wixl's files are found so).
if(NOT EXISTS ${CPACK_PRIZNAK5_MSI_ACTIONS})
    message(FATAL_ERROR "the MSI package's custom action ${CPACK_PRIZNAK5_MSI_ACTIONS} is not built")
endif()
file(COPY_FILE ${CPACK_PRIZNAK5_MSI_ACTIONS} ${CPACK_TOPLEVEL_DIRECTORY}/priznak5-msi-actions.dll)

# Names for the WiX identifiers of a file or folder: letters, digits, dots
# and underscores, unique per path.
function(wix_id kind path out)
    string(MD5 hash "${path}")
    string(SUBSTRING "${hash}" 0 16 hash)
    set(${out} "${kind}_${hash}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/*)
list(SORT files)
set(directories "")
# "." stands for the top folder: a CMake list keeps no empty element.
foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    if(folder STREQUAL "")
        set(folder .)
    endif()
    list(APPEND directories "${folder}")
endforeach()
list(REMOVE_DUPLICATES directories)

# One component per file, 64-bit as the package is (or Windows Installer
# would take them for 32-bit ones, ICE80), its key path the file: Windows Installer then
# removes exactly what it installed. The component codes are made by wixl from
# the file's place ("*"), so they stay the same from version to version.
set(name "${CPACK_NSIS_DISPLAY_NAME}")
set(fragment "")
foreach(folder IN LISTS directories)
    if(folder STREQUAL ".")
        string(APPEND fragment "    <DirectoryRef Id=\"INSTALLDIR\">\n")
    else()
        # The staged tree has folders one level deep (platforms, styles).
        wix_id(dir "${folder}" directory_id)
        string(APPEND fragment "    <DirectoryRef Id=\"INSTALLDIR\">\n"
            "      <Directory Id=\"${directory_id}\" Name=\"${folder}\"/>\n"
            "    </DirectoryRef>\n"
            "    <DirectoryRef Id=\"${directory_id}\">\n")
    endif()
    foreach(file IN LISTS files)
        get_filename_component(file_folder "${file}" DIRECTORY)
        if(file_folder STREQUAL "")
            set(file_folder .)
        endif()
        if(NOT file_folder STREQUAL folder)
            continue()
        endif()
        wix_id(cmp "${file}" component_id)
        wix_id(fil "${file}" file_id)
        string(APPEND fragment
            "      <Component Id=\"${component_id}\" Guid=\"*\" Win64=\"yes\">\n"
            "        <File Id=\"${file_id}\" Source=\"${file}\" KeyPath=\"yes\"")
        if(file STREQUAL "Priznak5.exe")
            # wixl makes every shortcut an advertised one (its target the
            # feature), which Windows starts through Windows Installer and
            # shows with the icon of the Icon table: MAINICON.
            string(APPEND fragment ">\n"
                "          <Shortcut Id=\"ProgramShortcut\" Directory=\"ProgramMenuFolder\"\n"
                "                    Name=\"${name}\" WorkingDirectory=\"INSTALLDIR\" Icon=\"priznak5.ico\"/>\n"
                "        </File>\n")
        else()
            string(APPEND fragment "/>\n")
        endif()
        string(APPEND fragment "      </Component>\n")
        list(APPEND components ${component_id})
    endforeach()
    string(APPEND fragment "    </DirectoryRef>\n")
endforeach()
string(APPEND fragment "    <ComponentGroup Id=\"ProgramFiles\">\n")
foreach(component IN LISTS components)
    string(APPEND fragment "      <ComponentRef Id=\"${component}\"/>\n")
endforeach()
string(APPEND fragment "    </ComponentGroup>\n")
set(files_wxs ${CPACK_TOPLEVEL_DIRECTORY}/files.wxs)
file(WRITE ${files_wxs} "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">\n  <Fragment>\n"
    "${fragment}  </Fragment>\n</Wix>\n")

# A product code per version, as a major upgrade needs, derived from the
# version rather than random, so that every build of a version has the same.
# The upgrade code is the program's for good: never change it, or a new
# version installs beside the old one instead of replacing it.
set(upgrade_code 7B0E5A3C-2F64-4D1E-9C8B-5A1D3E6F0B42)
string(UUID product_code NAMESPACE ${upgrade_code} NAME "product ${CPACK_PACKAGE_VERSION}"
    TYPE SHA1 UPPER)

# The values the source takes, as definitions in an include file: wixl
# would read Cyrillic given with -D in the wrong character set.
set(downgrade "Уже установлена более новая версия программы «${name}».")
set(definitions "")
foreach(pair
        "DowngradeMessage=${downgrade}"
        "UpgradeCode=${upgrade_code}"
        "ProductCode=${product_code}"
        "Version=${CPACK_PACKAGE_VERSION}"
        "ProductName=${name}"
        "Manufacturer=${CPACK_PACKAGE_VENDOR}"
        "HomePage=${CPACK_PACKAGE_HOMEPAGE_URL}"
        "Contact=${CPACK_NSIS_CONTACT}")
    string(REGEX MATCH "^([A-Za-z]+)=(.*)$" _ "${pair}")
    string(APPEND definitions "  <?define ${CMAKE_MATCH_1} = \"${CMAKE_MATCH_2}\"?>\n")
endforeach()
file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/product.wxi
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Include>\n${definitions}</Include>\n")

# wixl and msibuild stamp the package with the time they run and give it a
# random package code. Run at the sources' time (SOURCE_DATE_EPOCH, which
# cpack sets) under faketime, with a package code made from what the package
# holds, every build of the same sources makes the same package; a package of
# other files still has a code of its own, as Windows Installer needs.
set(at_source_time "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    find_program(FAKETIME faketime)
    if(NOT FAKETIME)
        message(FATAL_ERROR "faketime (Debian package faketime) is needed for a reproducible MSI package")
    endif()
    # A date without "@" holds the clock still there (libfaketime's absolute
    # form): the summary's step writes the package's storage times to the
    # tenth of a microsecond, which a ticking clock makes differ from run to run.
    string(TIMESTAMP source_time "%Y-%m-%d %H:%M:%S" UTC)
    set(at_source_time ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "${source_time}")
endif()
set(contents "${CPACK_PACKAGE_VERSION}")
foreach(file IN LISTS files)
    file(SHA256 ${tree}/${file} hash)
    string(APPEND contents " ${file} ${hash}")
endforeach()
file(SHA256 ${CPACK_PRIZNAK5_MSI_ACTIONS} hash)
string(APPEND contents " priznak5-msi-actions.dll ${hash}")
string(UUID package_code NAMESPACE ${upgrade_code} NAME "package ${contents}" TYPE SHA1 UPPER)

set(output ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
# wixl finds no include folder by an absolute path with Cyrillic letters in
# it (a build folder under "Документы"), but finds it by a relative one.
file(RELATIVE_PATH includes ${tree} ${CPACK_TOPLEVEL_DIRECTORY})
if(includes STREQUAL "")
    set(includes .)
endif()
execute_process(
    COMMAND ${at_source_time} ${WIXL} --arch x64 --output ${output} --includedir ${includes}
    ${CPACK_PRIZNAK5_MSI_SOURCE} ${files_wxs}
    # wixl finds a file by a path relative to the folder it runs in (or to
    # the source that names it), and not by an absolute one.
    WORKING_DIRECTORY ${tree}
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "wixl could not build ${output}:\n${errors}")
endif()

# wixl leaves the database in the neutral code page, which holds no Cyrillic,
# and drops every such text from the tables (the summary keeps its own, in
# the source's SummaryCodepage). msitools' msibuild gives the database code
# page 1251 and writes the texts again: the program's name and its makers'
# in the "Apps and features" entry, the name on the shortcut, the feature's
# title and the refusal to downgrade.
find_program(MSIBUILD msibuild)
if(NOT MSIBUILD)
    message(FATAL_ERROR "msibuild (Debian package msitools) is needed for the MSI package")
endif()
set(codepage_table ${CPACK_TOPLEVEL_DIRECTORY}/_ForceCodepage.idt)
file(WRITE ${codepage_table} "\n\n1251\t_ForceCodepage\n")
set(queries
    "UPDATE `Property` SET `Value` = '${name}' WHERE `Property` = 'ProductName'"
    "UPDATE `Property` SET `Value` = '${CPACK_PACKAGE_VENDOR}' WHERE `Property` = 'Manufacturer'"
    "UPDATE `Shortcut` SET `Name` = '${name}' WHERE `Shortcut` = 'ProgramShortcut'"
    "UPDATE `Feature` SET `Title` = '${name}' WHERE `Feature` = 'Program'"
    "UPDATE `LaunchCondition` SET `Description` = '${downgrade}' WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'")
set(arguments -i ${codepage_table})
foreach(query IN LISTS queries)
    list(APPEND arguments -q "${query}")
endforeach()
execute_process(
    # msibuild reads its arguments in the locale's character set.
    # The summary's template names the package's language as well: Russian,
    # not wixl's English.
    COMMAND ${at_source_time} ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${MSIBUILD} ${output} ${arguments}
        -s "${name}" "${CPACK_PACKAGE_VENDOR}" "x64;1049" "{${package_code}}"
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "msibuild could not write the Cyrillic texts into ${output}:\n${errors}")
endif()

# The summary's title, which wixl always makes "Installation Database".
find_program(PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT PYTHON3)
    message(FATAL_ERROR "Debian's python3 is needed for the MSI package's summary")
endif()
execute_process(
    COMMAND ${at_source_time} ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${PYTHON3}
        ${CMAKE_CURRENT_LIST_DIR}/msi_summary.py ${output} "Установка программы «${name}»"
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the summary of ${output} could not be given its title:\n${errors}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${output})
