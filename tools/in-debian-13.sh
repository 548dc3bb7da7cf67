#!/usr/bin/env bash
# Runs a command as root in a Debian 13 (trixie) root, with this clone at the same path in it, so
# that Merivo is built and tested on Debian 13 from another Debian machine:
#
#   bash tools/in-debian-13.sh COMMAND [ARGUMENT...]  runs it, e.g. bash tools/test.sh, there
#   bash tools/in-debian-13.sh --print-root           only prints the root's folder
#
# The root is kept outside the clone, in ${XDG_CACHE_HOME:-$HOME/.cache}/merivo/debian-13/root.
# The first run makes it with Debian's mmdebstrap (the set-up installs it), Debian's essential
# packages and apt, from the archive the machine's apt is configured with: the Debian entries of
# the machine's own release (as `apt-get indextargets` lists them, its -updates and -security
# suites among them) with trixie in place of the release's name. A later run refreshes it
# (apt-get update and dist-upgrade in it) when the last refresh is a day old. The root is made in
# a staging folder that is renamed into place once it is whole, so a killed run leaves nothing
# that looks finished; the next run removes what it left and starts again. Runs at once share the
# root; one that must make or refresh it waits for the others to end and holds new ones off
# until it is done (flock on debian-13/lock).
#
# The command runs in the clone (in the current folder if that is inside it) with a mount and
# process namespace of its own: /proc, /dev, /sys, a tmpfs /tmp and the machine's resolv.conf
# are mounted for it, and all of it, with whatever the command left running, goes when it ends.
# Its home is the root's /root, so that what it caches (Qt for Windows, a Wine prefix) stays in
# the root, and the clone's build/ is the clone's build/debian-13/ there, so that Debian 12's
# and Debian 13's builds are kept apart and can run at once. CI, TERM and the MERIVO_ variables
# are passed on; nothing else of the caller's environment is.
#
# Needs root, or sudo, as the set-up does.
set -euo pipefail

clone=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=trixie
cache=${XDG_CACHE_HOME:-$HOME/.cache}/merivo/debian-13
root=$cache/root
staging=$cache/root.new
refreshed=$cache/refreshed
refresh_minutes=$((24 * 60))

if [ "${1:-}" = --print-root ]; then
    echo "$root"
    exit 0
fi
if [ $# -eq 0 ]; then
    echo "usage: bash tools/in-debian-13.sh COMMAND [ARGUMENT...] | --print-root" >&2
    exit 2
fi

# What of the caller's environment the command gets.
passed=()
for name in $(compgen -e | grep -E '^(CI|TERM|MERIVO_.*)$'); do passed+=("$name=${!name}"); done

if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 ||
        { echo "in-debian-13: needs root or sudo to make and enter the Debian 13 root" >&2; exit 1; }
    # The caller's cache folder stays the root's place.
    exec sudo env XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}" "${passed[@]}" \
        bash "${BASH_SOURCE[0]}" "$@"
fi

bash "$clone/tools/install-dependencies.sh" --debian-13

# The machine's Debian archive entries, "deb URI SUITE COMPONENT..." with the release's name
# changed: the suites of its own release (by the sources' name, or by the archive's code name
# where the sources name it otherwise, "stable" say), from archives whose origin is Debian where
# apt has read their Release file.
archive_entries() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
    # shellcheck disable=SC2016 # apt's own fields
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(CODENAME) $(ORIGIN) $(COMPONENT)' \
        'Created-By: Packages' | awk -v host="$codename" -v release="$release" '
        function ours(suite) { return suite == host || index(suite, host "-") == 1 }
        ($4 == "Debian" || NF == 3) && (ours($2) || ours($3)) {
            suite = ours($2) ? $2 : $3
            key = $1 " " release substr(suite, length(host) + 1)
            if (!(key in components)) order[++n] = key
            if (index(" " components[key] " ", " " $NF " ") == 0) components[key] = components[key] " " $NF
        }
        END { for (i = 1; i <= n; i++) print "deb " order[i] components[order[i]] }'
}

# Mounts what the command needs inside the root, in the mount namespace this runs in, and runs
# the command there (in the folder given first) with a clean environment; its exit status is
# this one's.
enter() {
    local dir=$1
    shift
    # A mount that fails stops it: without the build folder's, the builds would go to the clone's.
    set -e
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mount -t proc proc "$root/proc"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    if [ -f /etc/resolv.conf ]; then
        touch "$root/etc/resolv.conf"
        mount --bind /etc/resolv.conf "$root/etc/resolv.conf"
    fi
    mkdir -p "$root$clone" "$clone/build/debian-13"
    mount --bind "$clone" "$root$clone"
    mkdir -p "$root$clone/build"
    mount --bind "$clone/build/debian-13" "$root$clone/build"
    # shellcheck disable=SC2016 # expanded by the shell in the root
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${passed[@]}" \
        /bin/sh -c 'cd "$0" && exec "$@"' "$dir" "$@"
}

# until_ended SIGNAL COMMAND...: runs the command, in the background so that the script can pass
# it SIGNAL when it is itself ended, and then waits for it; its status is the command's.
until_ended() {
    local signal=$1 pid
    shift
    "$@" <&0 &
    pid=$!
    # shellcheck disable=SC2064
    trap "kill -$signal $pid 2>/dev/null; wait $pid; exit 143" TERM HUP
    # shellcheck disable=SC2064
    trap "kill -$signal $pid 2>/dev/null; wait $pid; exit 130" INT
    wait "$pid"
    trap - TERM HUP INT
}

# in_root DIR COMMAND...: enter in a mount and process namespace of its own, so that the mounts,
# and anything the command leaves running, end with it. unshare itself waits out SIGTERM and
# SIGINT: an ended run kills it, and with it (--kill-child) the namespace's first process, which
# takes every other one along.
in_root() {
    until_ended KILL env root="$root" clone="$clone" \
        unshare --mount --propagation private --pid --kill-child \
        bash -c "$(declare -f enter; declare -p passed); enter \"\$@\"" enter "$@"
}

make_root() {
    local entries
    mapfile -t entries < <(archive_entries)
    if [ ${#entries[@]} -eq 0 ]; then
        echo "in-debian-13: apt lists no Debian archive for this machine's release (apt-get update, then try again)" >&2
        exit 1
    fi
    echo "in-debian-13: $(date -u +%H:%M:%S) making the Debian 13 root in $root from: ${entries[*]}"
    # Left by a run that ended before it was done; mmdebstrap's own mounts ended with that
    # run's namespace, and --one-file-system keeps out of anything still mounted there anyway.
    rm -rf --one-file-system "$staging"
    # The apt variant is Debian's essential packages and apt, the least a root needs: the set-up
    # run in it installs what the command needs. dpkg need not sync every file it unpacks into a
    # root that a killed run throws away anyway.
    until_ended TERM unshare --mount --propagation private \
        mmdebstrap --mode=root --variant=apt --dpkgopt=force-unsafe-io --quiet \
        "$release" "$staging" "${entries[@]}"
    touch "$staging/.complete"
    sync -f "$staging/.complete"
    mv -T "$staging" "$root"
    touch "$refreshed"
}

refresh_root() {
    echo "in-debian-13: $(date -u +%H:%M:%S) refreshing the Debian 13 root (last refreshed $(date -u -r "$refreshed" '+%F %H:%M' 2>/dev/null || echo never))"
    in_root / sh -c 'export DEBIAN_FRONTEND=noninteractive
        dpkg --configure -a && apt-get -qq update && apt-get -y -qq dist-upgrade && apt-get -qq clean'
    touch "$refreshed"
}

ready() { [ -f "$root/.complete" ]; }
recent() { [ -n "$(find "$refreshed" -mmin -"$refresh_minutes" 2>/dev/null)" ]; }

mkdir -p "$cache"
exec 8>>"$cache/lock"
flock -s 8
if ! ready || ! recent; then
    # Making or refreshing needs the root to itself.
    if ! flock -n -x 8; then
        echo "in-debian-13: $(date -u +%H:%M:%S) waiting for the other runs in the Debian 13 root to end, to refresh it"
        flock -x 8
    fi
    ready || { rm -rf --one-file-system "$root"; make_root; }
    recent || refresh_root
    flock -s 8
fi

case $PWD/ in
"$clone"/*) dir=$PWD ;;
*) dir=$clone ;;
esac
in_root "$dir" "$@"
