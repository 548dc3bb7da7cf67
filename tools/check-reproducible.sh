#!/usr/bin/env bash
# Checks that the packages are reproducible: clones the committed HEAD into two folders of
# different names and lengths, makes the packages in each, the second later, in another time
# zone and under another umask (a desktop session's 0002, then 0077, each for its clone and its
# build), and compares them byte for byte: the Debian package (tools/package.sh) and the
# Windows zip and installer (tools/windows/package.sh, with the Qt for Windows in the cache).
# With `qt`, each clone first builds Qt for Windows (tools/windows/build-qt.sh) into a cache
# folder of its own (XDG_CACHE_HOME beside the clone), and the two installs are compared file
# for file; the Windows packages, where asked for too, are then made against each clone's own Qt.
# Prints each package's SHA-256 when the two are identical; on a difference it names what
# differs: the .deb's control fields, file dates and files; the zip's entries (their order,
# dates and permissions) and files; the installer's files and their dates, which 7-Zip reads
# from it; the Qt installs' files. With diffoscope installed, its report on each pair that
# differs goes to build/reproducible/. Slow (four full builds, and two Qt builds with `qt`), so
# it is not part of the test suite.
#
#   bash tools/check-reproducible.sh [deb] [windows] [qt]    deb and windows unless one is named
set -euo pipefail
cd "$(dirname "$0")/.."
kinds=()
build_qt=no
for kind in "$@"; do
    case $kind in
    deb | windows) kinds+=("$kind") ;;
    qt) build_qt=yes ;;
    *)
        echo "check-reproducible: unknown kind '$kind' (deb, windows or qt)" >&2
        exit 2
        ;;
    esac
done
[ ${#kinds[@]} -gt 0 ] || [ $build_qt = yes ] || kinds=(deb windows)
commit=$(git rev-parse HEAD)
work=$(mktemp -d "${TMPDIR:-/tmp}/merivo-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
reports=$PWD/build/reproducible
rm -rf "$reports"

first=$work/a
second=$work/second-checkout-in-a-folder-with-a-longer-name
# The second builds a little later than the first, in a time zone nine hours away and under a
# umask that differs from the first's in every bit that matters, for the group and the others.
zone=(UTC Asia/Tokyo)
mask=(0002 0077)
index=0
for dir in "$first" "$second"; do
    (umask "${mask[index]}" && git clone -q --no-hardlinks "$PWD" "$dir" &&
        git -C "$dir" checkout -q --detach "$commit")
    index=$((index + 1))
done
index=0
# build_in DIR WHAT COMMAND...: runs the command in the clone, in its time zone and under its
# umask, with its output in a log beside it.
build_in() {
    local dir=$1 what=$2
    shift 2
    echo "check-reproducible: $(date -u +%H:%M:%S) making $what in $dir (TZ=${zone[index]}, umask ${mask[index]})"
    if ! (cd "$dir" && umask "${mask[index]}" && TZ=${zone[index]} "$@") >"$dir.${what// /-}.log" 2>&1; then
        tail -n 20 "$dir.${what// /-}.log"
        echo "check-reproducible: the build in $dir failed; its output is above" >&2
        exit 1
    fi
}
for dir in "$first" "$second"; do
    if [ $build_qt = yes ]; then
        export XDG_CACHE_HOME=$dir.cache
        build_in "$dir" "Qt for Windows" bash tools/windows/build-qt.sh
    fi
    for kind in "${kinds[@]}"; do
        script=tools/package.sh
        [ "$kind" = deb ] || script=tools/windows/package.sh
        build_in "$dir" "the $kind packages" bash "$script"
    done
    index=$((index + 1))
done

# files_differ DIR1 DIR2 WHAT: names each file that is in one folder only or differs.
files_differ() {
    diff <(cd "$1" && find . -type f | sort) <(cd "$2" && find . -type f | sort) |
        sed -n 's/^< \.\//only in the first: /p; s/^> \.\//only in the second: /p' | sed "s/^/$3: /" || true
    (cd "$1" && find . -type f | sort) | while read -r file; do
        [ ! -f "$2/$file" ] || cmp -s "$1/$file" "$2/$file" || echo "$3: differs: ${file#./}"
    done
}

deb_differs() {
    diff <(dpkg-deb -f "$1") <(dpkg-deb -f "$2") | sed 's/^/control: /' || true
    diff <(dpkg-deb -c "$1") <(dpkg-deb -c "$2") | sed 's/^/listing: /' || true
    dpkg-deb -R "$1" "$work/deb1"
    dpkg-deb -R "$2" "$work/deb2"
    files_differ "$work/deb1" "$work/deb2" deb
}

# The listing without its first line, which names the archive's path and size.
zip_differs() {
    diff <(zipinfo "$1" | tail -n +2) <(zipinfo "$2" | tail -n +2) | sed 's/^/zip listing: /' || true
    unzip -q "$1" -d "$work/zip1"
    unzip -q "$2" -d "$work/zip2"
    files_differ "$work/zip1" "$work/zip2" zip
}

# One line for each of the installer's files: its path and the date it is installed with.
installer_listing() {
    7zz l -slt "$1" | awk -F' = ' '
        /^----------$/ { listing = 1 }
        !listing { next }
        $1 == "Path" { path = $2 }
        $1 == "Modified" { print path "  " $2 }'
}
installer_differs() {
    if ! command -v 7zz >/dev/null; then
        echo "installer: install 7zip (Debian: 7zip) to see which of its files differ"
        return
    fi
    diff <(installer_listing "$1") <(installer_listing "$2") | sed 's/^/installer listing: /' || true
    7zz x -bso0 -bsp0 -o"$work/setup1" "$1"
    7zz x -bso0 -bsp0 -o"$work/setup2" "$2"
    files_differ "$work/setup1" "$work/setup2" installer
}

status=0
# diffoscope_report NAME ONE TWO [OPTION...]: diffoscope's report on the two, where it is
# installed.
diffoscope_report() {
    if command -v diffoscope >/dev/null; then
        mkdir -p "$reports"
        diffoscope "${@:4}" --text "$reports/$1.txt" "$2" "$3" >/dev/null 2>&1 || true
        echo "diffoscope's report: ${reports#"$PWD/"}/$1.txt"
    fi
}

# compare RELATIVE_PATH DESCRIBER: the package at that path in both clones.
compare() {
    local one=$first/$1 two=$second/$1 name
    name=$(basename "$1")
    if cmp -s "$one" "$two"; then
        echo "reproducible: identical: $name, sha256 $(sha256sum <"$one" | cut -d' ' -f1)"
        return
    fi
    status=1
    echo "reproducible: the two $name differ"
    "$2" "$one" "$two"
    diffoscope_report "$name" "$one" "$two"
}

# The two Qt installs, each in its clone's cache folder: every file, and the symbolic links.
compare_qt() {
    local one two name differences
    one=$(cd "$first" && XDG_CACHE_HOME=$first.cache bash tools/windows/build-qt.sh --print-prefix)
    two=$(cd "$second" && XDG_CACHE_HOME=$second.cache bash tools/windows/build-qt.sh --print-prefix)
    name=$(basename "$one")
    differences=$(
        files_differ "$one" "$two" "Qt for Windows"
        diff <(cd "$one" && find . -type l -printf '%p -> %l\n' | sort) \
            <(cd "$two" && find . -type l -printf '%p -> %l\n' | sort) | sed -n 's/^[<>] /Qt for Windows: link differs: /p' || true
    )
    if [ -z "$differences" ]; then
        echo "reproducible: identical: $name, $(cd "$one" && find . -type f | wc -l) files, sha256 of their sums $(cd "$one" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum | cut -d' ' -f1)"
        return
    fi
    status=1
    echo "reproducible: the two $name differ"
    echo "$differences"
    # The files' contents, not the dates the two builds wrote them at.
    diffoscope_report "$name" "$one" "$two" --exclude-directory-metadata=recursive
}

[ $build_qt = no ] || compare_qt
for kind in "${kinds[@]}"; do
    if [ "$kind" = deb ]; then
        compare "$(cd "$first" && echo build/package/*.deb)" deb_differs
    else
        compare "$(cd "$first" && echo build/windows/package/merivo-*-win64.zip)" zip_differs
        compare "$(cd "$first" && echo build/windows/package/merivo-*-win64-setup.exe)" installer_differs
    fi
done
exit $status
