#!/usr/bin/env bash
# Writes, into the apt folder given, the source entries of the Debian archive that the machine's
# apt is configured with: its own deb-src entries where it has them, else its deb entries read as
# deb-src, for this release's suites (bookworm, bookworm-updates, bookworm-security and so on)
# only, so that other vendors' archives are left out. Both formats are read: one-line entries
# (sources.list, *.list) go to <folder>/sources.list, deb822 stanzas (*.sources) to
# <folder>/sources.list.d/debian.sources, each with its own options (signed-by and the like).
#
#   bash tools/windows/debian-source-entries.sh FOLDER
set -euo pipefail

folder=$1
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
eval "$(apt-config shell source_list Dir::Etc::SourceList/f source_parts Dir::Etc::SourceParts/d)"

one_line_files=()
[ -f "$source_list" ] && one_line_files+=("$source_list")
deb822_files=()
for file in "$source_parts"*; do
    case $file in
    *.list) one_line_files+=("$file") ;;
    *.sources) deb822_files+=("$file") ;;
    esac
done

# One-line entries: "deb [options] URI SUITE COMPONENT...". Prints the deb-src entries if there are
# any, else the deb entries turned into deb-src.
one_line_entries() {
    [ ${#one_line_files[@]} -gt 0 ] || return 0
    awk -v codename="$codename" '
        function ours(suite) { return suite == codename || index(suite, codename "-") == 1 }
        {
            sub(/#.*/, "")
            if ($1 != "deb" && $1 != "deb-src") next
            suite = $3
            if ($2 ~ /^\[/) { i = 2; while ($i !~ /\]$/) i++; suite = $(i + 2) }
            if (!ours(suite)) next
            type = $1
            sub(/^[ \t]*deb(-src)?/, "deb-src")
            if (type == "deb-src") source = source $0 "\n"; else binary = binary $0 "\n"
        }
        END { printf "%s", (source != "" ? source : binary) }
    ' "${one_line_files[@]}"
}

# deb822 stanzas, blank-line separated, with "Types: deb deb-src" and "Suites: ..." fields; a
# stanza with "Enabled: no" is skipped. Prints each stanza of this release with Types deb-src,
# preferring stanzas that already list deb-src.
deb822_entries() {
    [ ${#deb822_files[@]} -gt 0 ] || return 0
    awk -v codename="$codename" '
        function ours(suites,   n, list, i) {
            n = split(suites, list, /[ \t]+/)
            for (i = 1; i <= n; i++)
                if (list[i] == codename || index(list[i], codename "-") == 1) return 1
            return 0
        }
        function flush() {
            if (stanza != "" && enabled && ours(suites)) {
                if (types ~ /(^|[ \t])deb-src([ \t]|$)/) source = source "Types: deb-src\n" stanza "\n"
                else if (types ~ /(^|[ \t])deb([ \t]|$)/) binary = binary "Types: deb-src\n" stanza "\n"
            }
            stanza = ""; types = ""; suites = ""; enabled = 1
        }
        BEGIN { enabled = 1 }
        FNR == 1 { flush() }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        {
            field = tolower($1)
            value = $0; sub(/^[^:]*:[ \t]*/, "", value)
            if (field == "types:") { types = value; next }
            if (field == "suites:") suites = value
            if (field == "enabled:" && tolower(value) == "no") enabled = 0
            stanza = stanza $0 "\n"
        }
        END { flush(); printf "%s", (source != "" ? source : binary) }
    ' "${deb822_files[@]}"
}

mkdir -p "$folder/sources.list.d"
one_line_entries > "$folder/sources.list"
deb822_entries > "$folder/sources.list.d/debian.sources"
if [ ! -s "$folder/sources.list" ] && [ ! -s "$folder/sources.list.d/debian.sources" ]; then
    echo "debian-source-entries: apt has no entry for Debian $codename in $source_list or $source_parts" >&2
    exit 1
fi
