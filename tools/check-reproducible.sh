#!/usr/bin/env bash
# Checks that the Debian package is reproducible: clones the committed HEAD into two folders of
# different names and lengths, makes the package in each with tools/package.sh, and compares the
# two .deb files byte for byte. On a difference it names the control fields, file dates and
# files that differ. Slow (two full builds), so it is not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse HEAD)
work=$(mktemp -d "${TMPDIR:-/tmp}/merivo-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

first=$work/a
second=$work/second-checkout-in-a-folder-with-a-longer-name
for dir in "$first" "$second"; do
    git clone -q --no-hardlinks "$PWD" "$dir"
    git -C "$dir" checkout -q --detach "$commit"
    echo "building the package in $dir"
    if ! (cd "$dir" && bash tools/package.sh) >"$dir.log" 2>&1; then
        tail -n 20 "$dir.log"
        echo "check-reproducible: the build in $dir failed" >&2
        exit 1
    fi
done

deb_first=$(echo "$first"/build/package/*.deb)
deb_second=$(echo "$second"/build/package/*.deb)
if cmp -s "$deb_first" "$deb_second"; then
    echo "reproducible: identical ($(basename "$deb_first"), sha256 $(sha256sum <"$deb_first" | cut -c1-16)…)"
    exit 0
fi

echo "reproducible: the packages differ"
diff <(dpkg-deb -f "$deb_first") <(dpkg-deb -f "$deb_second") | sed 's/^/control: /' || true
diff <(dpkg-deb -c "$deb_first") <(dpkg-deb -c "$deb_second") | sed 's/^/listing: /' || true
dpkg-deb -R "$deb_first" "$work/x1"
dpkg-deb -R "$deb_second" "$work/x2"
(cd "$work/x1" && find . -type f | sort) | while read -r file; do
    cmp -s "$work/x1/$file" "$work/x2/$file" || echo "differs: ${file#./}"
done
exit 1
