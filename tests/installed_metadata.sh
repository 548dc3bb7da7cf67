#!/usr/bin/env bash
# installed_metadata.sh BUILD_DIR
#
# Installs the build into a scratch folder and checks what desktops and software centres read
# from it: the desktop entry (desktop-file-validate), the AppStream metadata (appstreamcli
# validate, pedantic, no network; no errors or warnings), that appstreamcli compose takes the
# component with its icon from the installed icons, and that the manual page renders without
# warnings and names every button by its caption. Exits 77, which CTest reports as skipped, where one of these tools is missing.
set -u
build=$1
id=io.github.merivo.merivo
skipped=77

for tool in desktop-file-validate appstreamcli man lexgrog; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (apt-get install desktop-file-utils appstream man-db)"
        exit $skipped
    fi
done
if [ ! -x /usr/libexec/appstreamcli-compose ]; then
    echo "skipped: appstreamcli compose is not installed (apt-get install appstream-compose)"
    exit $skipped
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/merivo-metadata.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
status=0
problem() {
    echo "installed_metadata: $1"
    status=1
}

root=$scratch/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null || problem "cmake --install failed"
share=$root/usr/share

out=$(desktop-file-validate "$share/applications/$id.desktop" 2>&1) ||
    problem "desktop-file-validate failed"
[ -z "$out" ] || problem "desktop entry: $out"

out=$(appstreamcli validate --pedantic --no-net --no-color "$share/metainfo/$id.metainfo.xml" 2>&1) ||
    problem "appstreamcli validate failed"
if printf '%s\n' "$out" | grep -E '^[EW]:'; then
    problem "the AppStream metadata has errors or warnings"
fi

appstreamcli compose --no-net --no-color --origin=merivo --prefix=/usr \
    --result-root="$scratch/catalogue" "$root" >"$scratch/compose.log" 2>&1 ||
    problem "appstreamcli compose failed: $(tail -n 5 "$scratch/compose.log")"
catalogue=$(zcat "$scratch"/catalogue/usr/share/swcatalog/xml/merivo.xml.gz 2>/dev/null)
printf '%s\n' "$catalogue" | grep -q "<id>$id</id>" ||
    problem "the composed catalogue lacks the component $id"
for size in 64 128; do
    printf '%s\n' "$catalogue" | grep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">" ||
        problem "the composed catalogue has no ${size}x${size} icon"
done

# The manual page is UTF-8 (it quotes the Japanese captions): rendered for a UTF-8 terminal, as
# Debian's lintian checks it, every character it cannot set or request it does not know is a
# warning. Its NAME section must be one that whatis and apropos can index.
page=$share/man/man1/merivo.1.gz
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$out" ] || problem "manual page: $out"
lexgrog "$page" >/dev/null 2>&1 || problem "manual page: lexgrog finds no NAME section"
# Each button is named by the caption it carries in the window (man writes no overstrikes into
# a pipe).
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null)
form=$(dirname "$0")/../ui/merivo_card_finder.ui
captions=$(awk '/class="platform::TButton"/ { button = 1 }
    button && /<string/ { sub(/.*<string[^>]*>/, ""); sub(/<\/string>.*/, ""); print; button = 0 }' "$form")
[ "$(printf '%s\n' "$captions" | grep -c .)" -eq 12 ] ||
    problem "expected the captions of 12 buttons in $form, found: $captions"
while IFS= read -r caption; do
    printf '%s\n' "$rendered" | grep -qF -- "$caption" ||
        problem "manual page: no button named $caption"
done <<<"$captions"

[ "$status" -eq 0 ] && echo "installed_metadata: desktop entry, AppStream metadata, icons and manual page are clean"
exit "$status"
