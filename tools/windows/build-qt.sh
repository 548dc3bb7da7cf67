#!/usr/bin/env bash
# Builds Qt's base module for 64-bit Windows from Debian's own qt6-base source, of the version the
# build machine's qt6-base-dev has (6.4.2 on Debian 12, 6.8.2 on Debian 13), and installs it into
# a cache folder outside the clone:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/merivo/qt-<version>-<key>
# where <key> is a hash of what decides the result: the Qt version and Debian revision, the
# patches, the configure options and features, the toolchain file and the compiler's version.
# Changing anything else here (a message, a comment, the number of jobs) keeps the key, so no
# Qt is built anew. With that folder complete it does nothing.
#
# It builds with as many jobs as the machine has cores, one build at a time per cache folder: a
# second run waits for the first (flock on <cache>/qt-build.lock) and then finds Qt ready. The
# install goes to a staging folder that is renamed into place once it is whole, so an
# interrupted build (a killed run, a full disk) leaves nothing that a later run takes for a
# finished Qt; the next run removes what it left and starts again.
#
#   bash tools/windows/build-qt.sh                 build (or find) Qt for Windows
#   bash tools/windows/build-qt.sh --print-prefix  only print the folder it installs into
#
# The source comes from the archive the machine's apt is configured with (its deb-src entries,
# or its deb entries read as deb-src), through a private sources list and state folder: the
# machine's apt configuration is left as it is, its proxy and other settings still apply, and
# apt still checks the archive's signature and the files' hashes. Debian's security patches are
# applied, as its series lists them (debian_patches); its build patches are for Linux. Only what
# Merivo ships is built: Core, Gui, Widgets and Test as shared libraries and the Windows
# platform plugin, against the build machine's Qt of the same version for moc, rcc and uic.
#
# The install is the same, file for file, from any machine, cache folder and time: Qt is
# configured for a fixed prefix and installed relocated into the cache folder (its CMake packages
# find everything from where they are; qmake's and pkg-config's files name that prefix), the
# compilers name the source and build folders by fixed names (-ffile-prefix-map), dates come from
# the Debian source's changelog (SOURCE_DATE_EPOCH, which the linker writes as the DLLs' time
# stamp), and what Qt writes of its folders into the files it installs is taken out
# (remove_build_folders). An install that still names the cache folder or the clone is not put in
# place.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
clone=$(cd "$here/../.." && pwd)
toolchain=$here/mingw-w64-x86_64.cmake

# The build machine's Qt, whose moc, rcc and uic build this one, gives the version: its source.
read -r qt_status debian_version < <(dpkg-query -W -f='${db:Status-Status} ${Version}\n' qt6-base-dev 2>/dev/null) || true
if [ "${qt_status:-}" != installed ]; then
    echo "build-qt: the build machine's Qt, qt6-base-dev, is not installed (run tools/install-dependencies.sh --windows)" >&2
    exit 1
fi
upstream_version=${debian_version#*:}
upstream_version=${upstream_version%-*}
qt_version=${upstream_version%%+*}
host_qt=/usr
host_qt_cmake=/usr/lib/x86_64-linux-gnu/cmake
jobs=$(nproc)

features_off=(
    # Modules and plugins Merivo does not use.
    opengl dbus sql network printsupport xml concurrent vulkan imageformatplugin
    # Third-party libraries it needs none of.
    zstd icu jpeg gif freetype glib
    # Debian's tarball leaves out the Wintab headers that tablet events need.
    tabletevent
    # Direct2D is kept for what QtGui's DirectWrite font engine needs of it (text with
    # fractional advances, and on dense screens); its own platform plugin is not built.
    direct2d1_1
    # The themed styles are plugins no package ships: the window keeps the classic style that
    # is built into Qt Widgets.
    style_windowsvista
    # Widgets, dialogs, views and styles that neither Merivo nor its tests use: left out, they
    # take away a third of Qt Widgets' build and of its DLL.
    style_fusion style_stylesheet commandlinkbutton datetimeedit calendarwidget textbrowser
    splashscreen fontcombobox mdiarea dockwidget dial lcdnumber toolbox keysequenceedit
    graphicsview syntaxhighlighter undoview treewidget listwidget tablewidget columnview
    datawidgetmapper fscompleter colordialog filedialog fontdialog progressdialog inputdialog
    errormessage wizard
    # And the like of Qt Gui's: documents, pictures, movies, the undo framework, the file system
    # model, the session manager and the tray icon.
    textmarkdownreader textmarkdownwriter textodfwriter pdf picture movie undocommand undostack
    undogroup filesystemmodel sessionmanager systemtrayicon
    # The item views and the widgets built on them (combo boxes, the completer), spin boxes,
    # tabs, status bars, splitters, text editors, progress bars and kinetic scrolling, and the
    # item models they take. Main windows, tool bars and menu bars stay: Qt 6.4 builds its
    # compatibility functions against them.
    itemviews listview tableview treeview completer combobox spinbox tabbar tabwidget statusbar
    splitter stackedwidget textedit progressbar scroller standarditemmodel stringlistmodel
    proxymodel sortfilterproxymodel identityproxymodel transposeproxymodel
    concatenatetablesproxymodel
    # Qt Core's MIME database, XML streams, time zones, processes, shared memory and semaphores
    # and file system watcher, and Qt Gui's floating-point raster formats.
    mimetype xmlstream xmlstreamreader xmlstreamwriter timezone process sharedmemory
    systemsemaphore filesystemwatcher raster_fp
)
bundled=(zlib pcre2 png harfbuzz doubleconversion)
# The options that decide what is built; the folders (source, build, install) are added below.
build_options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH="$host_qt"
    -DQT_HOST_PATH_CMAKE_DIR="$host_qt_cmake"
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_testlib=ON
    # -Os rather than Qt's -O2: smaller DLLs, a shorter build, and start-up at the same floor
    # (bench/README.md).
    -DFEATURE_optimize_size=ON
)
# What the two versions need of their own: the patches of Debian's series that its security
# patches need applied before them, and what one of them has alone.
case $qt_version in
6.4.*)
    prerequisites=()
    # Our fix: its styles take QHash from what the item views include.
    version_fixes=("$here/qcommonstyle-hash-include.patch")
    ;;
6.8.*)
    # The fix for CVE-2025-5992 is made against the BT.2100 PQ transfer function's fix.
    prerequisites=(upstream_QColorTransferGeneric_fix_BT2100PQEOTF.patch)
    version_fixes=()
    # The Windows 11 style (Qt 6.7 on) is a plugin as the Vista style is.
    features_off+=(style_windows11)
    # Qt's software bill of materials, which no package ships, names the build folder for the
    # files the build generates.
    build_options+=(-DQT_GENERATE_SBOM=OFF)
    ;;
*)
    echo "build-qt: the build machine's Qt is $debian_version; Qt for Windows is built from Qt 6.4 (Debian 12) or 6.8 (Debian 13)" >&2
    exit 1
    ;;
esac
# Our fix, for both: the Windows platform plugin does not build with OpenGL off.
fixes=("$here/qwindowswindow-without-opengl.patch" "${version_fixes[@]}")

# The bundled HarfBuzz builds its font subsetter (hb-subset*.cc) into Qt Gui too, though Qt
# calls none of it: it is left out of the build. Run in the source folder.
leave_out_font_subsetter() {
    local list=src/3rdparty/harfbuzz-ng/CMakeLists.txt
    if ! grep -q 'src/hb-subset[^ ]*\.cc' "$list"; then
        echo "build-qt: $list lists no hb-subset sources any more: leave_out_font_subsetter needs bringing up to date" >&2
        return 1
    fi
    sed -i '/src\/hb-subset[^ ]*\.cc/d' "$list"
}
for feature in "${features_off[@]}"; do build_options+=("-DFEATURE_$feature=OFF"); done
for library in "${bundled[@]}"; do build_options+=("-DFEATURE_system_$library=OFF"); done
# The prefix Qt is configured for, the same on every machine; the files are installed into the
# cache folder.
build_prefix=/qt-$qt_version-windows
# The names the source and build folders have in what is compiled (__FILE__ in Qt's messages).
source_name=qtbase
build_name=build

# The C++ compiler the toolchain file names, with the version of the Debian package that holds
# it: a new compiler builds a new Qt.
compiler_version() {
    local compiler file
    compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER \${mingw_triplet}\(.*\))$/x86_64-w64-mingw32\1/p' "$toolchain")
    if ! file=$(readlink -e "$(command -v "$compiler")"); then
        echo "$compiler (not installed)"
        return
    fi
    dpkg-query -W -f='${Package} ${Version}\n' "$(dpkg-query -S "$file" | cut -d: -f1)"
}

# debian_patches SERIES: the patches of Debian's series (debian/patches/series) that are applied,
# in its order: the security patches (named after their CVE), the patches they need before them,
# and Debian's patch that keeps the source folder out of the installed CMake files. The others
# are for Debian's own Linux build.
debian_patches() {
    local name wanted=" ${prerequisites[*]} build_path_embedded_qtbuildinternalsextra_cmake.patch "
    sed 's/#.*//' "$1" | while read -r name _; do
        if [[ ${name,,} == *cve-[0-9][0-9][0-9][0-9]-[0-9]* || -n $name && $wanted == *" $name "* ]]; then
            echo "$name"
        fi
    done
}

# Qt writes the folders it is built in into a few of the files it installs, none of which needs
# them there. Run on the staged install (its prefix folder).
remove_build_folders() {
    local staged=$1 file
    # qmake's link information names each library's build folder, which Debian's own packages
    # leave out too.
    sed -i '/^QMAKE_PRL_BUILD_DIR /d' "$staged"/lib/*.prl
    # qmake's entry for the bundled libpng names its source folder, for linking a static Qt; this
    # one is shared and installs no libpng headers.
    file=$staged/mkspecs/modules/qt_ext_libpng.pri
    if [ -f "$file" ]; then sed -i 's/^QMAKE_INCDIR_LIBPNG = .*/QMAKE_INCDIR_LIBPNG =/' "$file"; fi
    # qt-cmake's toolchain file loads the compilers' toolchain file from the clone that built
    # Qt; it gets a copy beside it instead.
    file=$staged/lib/cmake/Qt6/qt.toolchain.cmake
    cp "$toolchain" "$(dirname "$file")/"
    # shellcheck disable=SC2016 # CMake's variable, for the toolchain file
    sed -i 's|^set(__qt_initially_configured_toolchain_file ".*")$|set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/'"${toolchain##*/}"'")|' "$file"
}

cache_key() {
    {
        echo "qt $qt_version debian $debian_version"
        printf 'prerequisite %s\n' "${prerequisites[@]}"
        declare -f debian_patches
        printf 'option %s\n' "${build_options[@]}"
        echo "prefix $build_prefix source $source_name build $build_name"
        declare -f remove_build_folders leave_out_font_subsetter
        echo "compiler $(compiler_version)"
        cat "${fixes[@]}" "$toolchain"
    } | sha256sum | cut -c1-16
}

key=$(cache_key)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/merivo
prefix=$cache/qt-$qt_version-$key
work=$prefix.work

if [ "${1:-}" = --print-prefix ]; then
    echo "$prefix"
    exit 0
fi
ready() {
    if [ -f "$prefix/.complete" ]; then
        echo "build-qt: Qt $qt_version for Windows is ready in $prefix"
        exit 0
    fi
}
ready

# One build at a time in this cache folder. The lock is held while this run or anything it
# started (ninja, the compilers) has the descriptor open, so even a killed run's last compilers
# keep others out of its work folder; the file names the holder for whoever waits.
mkdir -p "$cache"
lock=$cache/qt-build.lock
exec 9>>"$lock"
if ! flock -n 9; then
    echo "build-qt: $(date -u +%H:%M:%S) waiting for the Qt for Windows build that another run is making in $cache (process $(cat "$lock" 2>/dev/null || echo unknown), lock $lock)"
    flock 9
    echo "build-qt: $(date -u +%H:%M:%S) the other run has ended"
fi
echo "$$" >"$lock"
ready

started=$SECONDS
stage_started=$SECONDS
stage() {
    echo "build-qt: $(date -u +%H:%M:%S) $1"
    stage_started=$SECONDS
}
stage_done() {
    echo "build-qt: $(date -u +%H:%M:%S) $1 took $((SECONDS - stage_started)) s (total $((SECONDS - started)) s)"
}

# Left by a run that ended before it was done: nothing holds the lock any more.
rm -rf "$prefix" "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d" "$work/source"

stage "fetching Debian's qt6-base $debian_version source"
bash "$here/debian-source-entries.sh" "$work/apt" || exit 1
private_apt=(
    -o "Dir::Etc::SourceList=$work/apt/sources.list"
    -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
    -o "Dir::State=$work/apt"
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt/cache"
    -o "APT::Sandbox::User=$(id -un)"
    -qq
)
apt-get "${private_apt[@]}" update
if ! (cd "$work/source" && apt-get "${private_apt[@]}" source --download-only "qt6-base=$debian_version"); then
    echo "build-qt: the archive has no qt6-base $debian_version source (any more): bring the build machine's Qt up to date (apt-get upgrade) and run again" >&2
    exit 1
fi
stage_done "fetching"

stage "unpacking"
# dpkg-source checks the tarballs against the hashes in the .dsc, which apt checked against
# the archive's signed index (dpkg-source's own check of the maintainer's signature needs a
# keyring Debian does not install by default, so its warning about that goes to a log).
(cd "$work/source" && dpkg-source --skip-patches -x "qt6-base_$debian_version.dsc" qtbase \
    >"$work/unpack.log" 2>&1) || {
    cat "$work/unpack.log" >&2
    exit 1
}
stage_done "unpacking"
# Every date the build writes is the source's, whatever the caller set.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$work/source/qtbase/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH

series=$work/source/qtbase/debian/patches/series
mapfile -t patches < <(debian_patches "$series")
for name in "${prerequisites[@]}"; do
    if [[ " ${patches[*]} " != *" $name "* ]]; then
        echo "build-qt: Debian's qt6-base $debian_version no longer lists $name, which build-qt.sh applies before a security patch: its list needs bringing up to date" >&2
        exit 1
    fi
done
stage "patching: ${patches[*]} ${fixes[*]##*/}"
for patch_file in "${patches[@]/#/$work/source/qtbase/debian/patches/}" "${fixes[@]}"; do
    patch -d "$work/source/qtbase" -p1 --batch --quiet < "$patch_file"
done
(cd "$work/source/qtbase" && leave_out_font_subsetter)
stage_done "patching"

stage "configuring"
prefix_maps="-ffile-prefix-map=$work/source/qtbase=$source_name -ffile-prefix-map=$work/build=$build_name"
configure_args=(
    -S "$work/source/qtbase" -B "$work/build"
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DCMAKE_INSTALL_PREFIX="$build_prefix"
    -DCMAKE_C_FLAGS="$prefix_maps" -DCMAKE_CXX_FLAGS="$prefix_maps"
    "${build_options[@]}"
)
cmake "${configure_args[@]}" > "$work/configure.log" 2>&1 || {
    tail -n 40 "$work/configure.log" >&2
    exit 1
}
stage_done "configuring ($(ninja -C "$work/build" -n | grep -c '^\[') build steps)"

stage "building with $jobs jobs"
# ninja's own progress, thinned to one line per hundred steps; its full output (Qt's own compiler
# warnings among it) goes to a log, of which a failure shows the part that failed.
progress() {
    while IFS= read -r line; do
        if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] && ((BASH_REMATCH[1] % 100 == 0)); then
            echo "build-qt: $(date -u +%H:%M:%S) step ${BASH_REMATCH[1]} of ${BASH_REMATCH[2]}"
        fi
    done
}
if ! ninja -C "$work/build" -j "$jobs" 2>&1 | tee "$work/build.log" | progress; then
    grep -A 30 -m 3 '^FAILED:' "$work/build.log" >&2
    echo "build-qt: the build failed; its whole output is in $work/build.log" >&2
    exit 1
fi
stage_done "building"

stage "installing into $prefix"
# Into a staging folder beside the cache folder, which becomes the cache folder in one rename
# once every file is written and on disk.
staged=$work/stage$build_prefix
DESTDIR=$work/stage cmake --install "$work/build" > "$work/install.log"
remove_build_folders "$staged"
if naming=$(grep -rlaF -e "$prefix" -e "$clone" "$staged"); then
    echo "build-qt: these installed files name the cache folder ($prefix) or the clone ($clone), so the install would differ from another machine's:" >&2
    echo "${naming//"$staged/"/  }" >&2
    exit 1
fi
# Qt's licences and those of the libraries bundled into it, for the packages to ship (md4c, the
# Markdown reader's, is not built in).
mkdir -p "$staged/licenses"
cp "$work/source/qtbase/LICENSES/"{LGPL-3.0-only,GPL-3.0-only,Qt-GPL-exception-1.0}.txt "$staged/licenses/"
for library in zlib pcre2 libpng harfbuzz-ng double-conversion; do
    for file in "$work/source/qtbase/src/3rdparty/$library/"{LICENSE,LICENCE,COPYING}*; do
        if [ -f "$file" ]; then cp "$file" "$staged/licenses/$library-$(basename "$file")"; fi
    done
done
touch "$staged/.complete"
sync -f "$staged/.complete"
mv -T "$staged" "$prefix"
rm -rf "$work"
stage_done "installing"
echo "build-qt: Qt $qt_version for Windows is ready in $prefix ($(du -sh "$prefix" | cut -f1)) after $((SECONDS - started)) s"
