#!/usr/bin/env bash
# The pictures the README and the AppStream metainfo show are the ones scripts/screenshots.sh made:
# every screenshot the metainfo names is a PNG image in docs/screenshots/, the README shows each of
# them, none lies there unnamed, together they stay small, and the metainfo as installed is valid.
set -euo pipefail
source_dir=$1
metainfo=$2
pictures="$source_dir/docs/screenshots"
fail() { echo "$*" >&2; exit 1; }

named=$(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's#<image>.*/\([^/<]*\)</image>#\1#' | sort)
[[ -n "$named" ]] || fail "the metainfo names no screenshot"
for name in $named; do
    [[ -f "$pictures/$name" ]] || fail "the metainfo names $name, which is not in docs/screenshots/"
    file -b "$pictures/$name" | grep -q '^PNG image data' || fail "$name is no PNG image"
    grep -q "docs/screenshots/$name" "$source_dir/README.md" || fail "the README does not show $name"
done
present=$(find "$pictures" -mindepth 1 -printf '%f\n' | sort)
[[ "$present" == "$named" ]] ||
    fail "docs/screenshots/ holds $(tr '\n' ' ' <<<"$present")but the metainfo names $(tr '\n' ' ' <<<"$named")"
total=$(cat "$pictures"/* | wc -c)
(( total <= 512 * 1024 )) || fail "the screenshots take $total bytes; keep them under 512 KiB"
appstreamcli validate --no-net "$metainfo" >/dev/null
echo "screenshots: $(tr '\n' ' ' <<<"$named")($total bytes)"
