#!/usr/bin/env bash
# windows_resources.sh PROGRAM.exe
#
# The Windows program's resources as Explorer and the loader read them: its icon group, its
# version information and its application manifest, every one tagged Japanese (1041); the
# manifest names the program, Windows 10 and 11, the user's own rights and per-monitor DPI
# awareness v2. Skipped (77) where wrestool (Debian's icoutils) is missing.
set -euo pipefail
program=$1
command -v wrestool >/dev/null || { echo "wrestool is missing (apt-get install icoutils)"; exit 77; }

fail() { echo "windows_resources: $1" >&2; exit 1; }

listing=$(wrestool -l "$program")
echo "$listing"
for type in 14 16 24; do
    grep -q -- "--type=$type .*--language=1041" <<<"$listing" || fail "no resource of type $type in Japanese"
done
! grep -- "--language=" <<<"$listing" | grep -qv -- "--language=1041" || fail "a resource not in Japanese"

manifest=$(wrestool -x --raw --type=24 --name=1 "$program")
for wanted in 'name="Merivo.Merivo"' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' \
    'level="asInvoker"' '>PerMonitorV2</dpiAwareness>'; do
    grep -qF -- "$wanted" <<<"$manifest" || fail "the manifest lacks $wanted"
done
echo "manifest: identity, Windows 10 and 11, asInvoker, per-monitor DPI awareness v2"
