#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Qt's base module for 64-bit Windows from Debian's own source
# package, since Debian ships no Qt for MinGW. The result lives in the user's
# cache, outside the checkout, under a name made of the Qt version and a hash
# of everything that shapes the build, so it is built once per machine and
# again only when the options change. Prints the Qt prefix on its last line.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
toolchain=$top/cmake/mingw-w64-x86_64.cmake
cache=${XDG_CACHE_HOME:-$HOME/.cache}/priznak5
jobs=${JOBS:-$(nproc)}

# Only what the program and its tests use: Core, Gui, Widgets, Test, the
# Windows platform plugin, the style plugin and the GIF reader. Host tools
# (moc, rcc, uic) come from Debian's own Qt of the same version. direct2d
# stays at its default: without it the Windows platform plugin does not link;
# dynamicgl goes with OpenGL, or the Windows platform plugin does not compile.
# Static, with the C and C++ runtimes linked in, so that the program is one
# file a teacher can copy; every function and datum in a section of its own,
# so that the program's link drops what it does not use.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DFEATURE_static_runtime=ON
    "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections"
    "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_pkg_config=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_opengl=OFF
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_optimize_size=ON
)
# Parts of Qt that neither the program nor its tests use, so that they are
# not linked in: widgets, dialogs and document formats. (The Windows style
# needs the tab widget, the text edit and the input dialog, and Widgets'
# compatibility code the main window, the tool bar and the menu bar; the
# Windows 11 style, Qt's choice on Windows 11, the drop-shadow effect and
# with it the graphics view, and the style sheets, which it reads.)
for feature in gestures textbrowser \
    syntaxhighlighter textodfwriter textmarkdownreader textmarkdownwriter pdf movie \
    mimetype_database dockwidget mdiarea toolbox splitter calendarwidget datetimeedit dial \
    lcdnumber keysequenceedit fontcombobox splashscreen columnview treewidget tablewidget \
    listwidget filesystemmodel fscompleter systemtrayicon filedialog colordialog fontdialog \
    errormessage progressdialog wizard undocommand undostack undogroup undoview whatsthis; do
    qt_options+=("-DFEATURE_$feature=OFF")
done

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
version=${host_version%%+*}
key=$( { printf '%s\n' "$host_version" "${qt_options[@]}"; cat "$toolchain";
         x86_64-w64-mingw32-g++-posix --version | head -n1; } | sha256sum | cut -c1-12)
prefix=$cache/qt-$version-static-$key

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# The work folder stays after a failed or interrupted build, so that the next
# run goes on where this one stopped; a finished build removes it.
work=$cache/build-qt-$version-static-$key
mkdir -p "$work"

# A private apt state with source entries for the suites this machine is
# configured with, so that nothing of the system's apt setup changes.
apt_dir=$work/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -e "$sources" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n -e 's/^deb\([[:space:]]\)/deb-src\1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
else
    : >"$apt_dir/sources.list"
fi
apt_options=(
    -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir"
    -o APT::Sandbox::User=root
)
source_dir=$work/qtbase
if [ ! -d "$source_dir" ]; then
    apt-get "${apt_options[@]}" update -qq
    (cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq "qt6-base=$host_version")
    mkdir -p "$work/unpack"
    tar -xf "$work"/qt6-base_*.orig.tar.* -C "$work/unpack"
    mv "$work"/unpack/qtbase* "$source_dir"
    rm -rf "$work/unpack" "$work"/qt6-base_*
fi

echo "== building Qt $version for Windows into $prefix" >&2

rm -rf "$prefix"
cmake -S "$source_dir" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${qt_options[@]}" >"$work/configure.log" \
    || { tail -n 60 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j"$jobs"
cmake --install "$work/build" >/dev/null
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
