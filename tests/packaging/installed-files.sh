#!/usr/bin/env bash
# Shared by the packaging tests (source it): what an installation holds under its prefix, what running
# the programs leaves in the build's staged program folder, and program-session.sh.
source "$(dirname "${BASH_SOURCE[0]}")/program-session.sh"

# Puts into the staged program folder STAGED what running the programs from it leaves there, as
# scripts/start-player.sh does: a recording, a song recording's folder, a download's work file and an
# edited station list. All of it is undone when the test ends, the station list restored with its time.
use_program_folder() {
    staged=$1
    local file
    cp -p "$staged/Player.dll" "$work/staged-Player.dll"
    left_files=("$staged/Recorded_010126120000.mp3" "$staged/Recorded_Harbour FM_010126"
        "$staged/Update.dll")
    for file in "${left_files[@]}"; do
        [[ ! -e "$file" ]] || { echo "the staged program folder holds $file already" >&2; exit 1; }
    done
    trap 'rm -rf "${left_files[@]}"; cp -p "$work/staged-Player.dll" "$staged/Player.dll"
        rm -rf "$work"' EXIT
    printf 'ID3 a recording' >"$staged/Recorded_010126120000.mp3"
    mkdir "$staged/Recorded_Harbour FM_010126"
    printf 'ID3 a song' >"$staged/Recorded_Harbour FM_010126/01 Artist - Title.mp3"
    printf 'a download\r\n' >"$staged/Update.dll"
    printf 'a station added\r\n' >>"$staged/Player.dll"
}

# Fails unless the program folder under PREFIX holds none of what use_program_folder left and its
# station list is byte for byte SHIPPED, the one the build made.
check_program_files_only() {
    local prefix=$1 shipped=$2 strays
    strays=$(find "$prefix/lib/tunelark" -name 'Recorded_*' -o -name Update.dll)
    [[ -z "$strays" ]] || { echo "a run's files from the staged folder in $prefix: $strays" >&2; return 1; }
    cmp "$shipped" "$prefix/lib/tunelark/Player.dll" || {
        echo "the station list under $prefix is not the one the build made" >&2
        return 1
    }
}

# Fails, naming them, unless every file an installation lays out is under PREFIX: the program folder,
# the launchers, the desktop entries, the icons, the metainfo and the manual page.
check_installed_files() {
    local prefix=$1 missing=() file size
    local files=(lib/tunelark/Tunelark lib/tunelark/Stations lib/tunelark/tunelark-cli
        lib/tunelark/Tunelark.dll lib/tunelark/lame_enc.dll lib/tunelark/Process.dll lib/tunelark/Player.dll
        lib/tunelark/Skin.dll lib/tunelark/Encoder.dll "lib/tunelark/Skins/Harbour Night/Settings.ini"
        "lib/tunelark/Skins/Fern Valley/Main.bmp"
        bin/tunelark bin/tunelark-stations bin/tunelark-cli
        share/applications/org.example.tunelark.Tunelark.desktop
        share/applications/org.example.tunelark.Stations.desktop
        share/metainfo/org.example.tunelark.Tunelark.metainfo.xml
        share/icons/hicolor/scalable/apps/tunelark.svg share/man/man1/tunelark-cli.1.gz)
    for size in 16 22 24 32 48 64 128 256; do
        files+=("share/icons/hicolor/${size}x${size}/apps/tunelark.png")
    done
    for file in "${files[@]}"; do
        [[ -f "$prefix/$file" ]] || missing+=("$file")
    done
    for file in lib/tunelark/Tunelark lib/tunelark/Stations bin/tunelark bin/tunelark-stations bin/tunelark-cli; do
        [[ -x "$prefix/$file" ]] || missing+=("$file (not executable)")
    done
    if [[ ${#missing[@]} -gt 0 ]]; then
        printf 'missing under %s: %s\n' "$prefix" "${missing[*]}" >&2
        return 1
    fi
    # Each PNG is drawn at the size its folder names.
    for size in 16 22 24 32 48 64 128 256; do
        file "$prefix/share/icons/hicolor/${size}x${size}/apps/tunelark.png" | grep -q "$size x $size" || {
            echo "the ${size} px icon has another size" >&2
            return 1
        }
    done
}
