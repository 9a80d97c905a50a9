# SPDX-License-Identifier: GPL-3.0-or-later
# A wine prefix set up as a Russian Windows PC, as far as Debian has one: wine
# looks for fonts only in the prefix's Fonts folder and fontconfig's, so it
# gets Windows' own fonts as wine ships them (the bitmap "MS Sans Serif" that
# every Windows PC has among them, with its Cyrillic sserifer.fon) and
# Liberation for Arial; and wine runs under a Russian locale, by which it
# takes code page 1251 and loads the .fon files made for it.
#
#     source russian_pc.sh
#     russian_pc_fonts PREFIX         into an existing prefix; cheap when done
#     russian_pc_locale LOCALES-DIR   sets RUSSIAN_PC_ENV: LANG, LC_ALL, and LOCPATH
#                                     when the system lacks the locale (made there)
#     env "${RUSSIAN_PC_ENV[@]}" wine ...
#
# Only wine runs under the locale: the shell could not switch to one that
# LOCPATH alone names, and the tools of the tests read and print in C.

# Liberation's folder as fontconfig finds it: the releases keep it in different places.
RUSSIAN_PC_FONTS=(/usr/share/wine/fonts "$(dirname "$(fc-list --format='%{file}\n' ':family=Liberation Sans' | sort | head -n 1)")")
readonly RUSSIAN_PC_FONTS
readonly RUSSIAN_PC_LOCALE=ru_RU.UTF-8

russian_pc_fonts() {
    local fonts=$1/drive_c/windows/Fonts dir
    mkdir -p "$fonts"
    for dir in "${RUSSIAN_PC_FONTS[@]}"; do
        if ! compgen -G "$dir/*.[ot]tf" >/dev/null && ! compgen -G "$dir/*.fon" >/dev/null; then
            echo "no fonts in $dir: install the packages of scripts/setup/debian-packages.txt" >&2
            return 1
        fi
        find "$dir" -maxdepth 1 \( -name '*.fon' -o -name '*.ttf' -o -name '*.otf' \) \
            -exec cp -u -t "$fonts" {} +
    done
}

RUSSIAN_PC_ENV=()

russian_pc_locale() {
    local locales=$1
    RUSSIAN_PC_ENV=()
    # glibc's name for it: lower case, no dash in the code set.
    if ! locale -a 2>/dev/null | grep -qx 'ru_RU\.utf8'; then
        if [ ! -d "$locales/$RUSSIAN_PC_LOCALE" ]; then
            # Made aside and moved in, so that a wine started meanwhile never
            # meets half a locale.
            local made
            mkdir -p "$locales"
            made=$(mktemp -d "$locales/made.XXXXXX")
            localedef -i ru_RU -f UTF-8 "$made/$RUSSIAN_PC_LOCALE"
            mv -T "$made/$RUSSIAN_PC_LOCALE" "$locales/$RUSSIAN_PC_LOCALE" 2>/dev/null || true
            rm -rf "$made"
        fi
        RUSSIAN_PC_ENV+=("LOCPATH=$locales")
    fi
    RUSSIAN_PC_ENV+=("LANG=$RUSSIAN_PC_LOCALE" "LC_ALL=$RUSSIAN_PC_LOCALE")
}
