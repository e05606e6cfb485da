#!/usr/bin/env bash
# Makes the pictures the README and the AppStream metainfo show, from the real programs as a listener
# sees them: under an X server of its own (no window manager), with the local test station (a private
# Icecast fed a tone by ffmpeg, heard through a private PulseAudio's null sink) and the shipped skins.
# Nothing leaves 127.0.0.1, and nothing of the user's own settings, session bus or sound is touched.
#   player.png    the player in its built-in skin, playing the station: its logo, song title and state
#   settings.png  the player wearing the sample skin "Harbour Night", its settings panel open
#   stations.png  Stations in that skin's colours
# Usage: bash scripts/screenshots.sh [FOLDER]   (default: docs/screenshots). Installs what is missing and
# builds first, as the other scripts do.
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$source_dir/build}
out=${1:-$source_dir/docs/screenshots}

bash "$source_dir/scripts/install-deps.sh" --screenshots
BUILD_DIR=$build_dir bash "$source_dir/scripts/build.sh"
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Services live under /tmp: the sound server's socket path may not hold blanks.
work=$(mktemp -d /tmp/tunelark-screenshots.XXXXXX)
source "$source_dir/scripts/services/pulseaudio.sh"
source "$source_dir/scripts/services/icecast.sh"
cleanup() {
    for pid in "$work"/*.pid; do
        [[ -f "$pid" ]] && kill "$(cat "$pid")" 2>/dev/null || true
    done
    stop_icecast "$work" || true
    stop_pulseaudio "$work" || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache"
# No session bus: the desktop's media controls and notifications stay silent.
unset DBUS_SESSION_BUS_ADDRESS
# The headlines and the directory are never asked.
export TUNELARK_NEWS_URL=http://127.0.0.1:9/ TUNELARK_DIRECTORY_URL=http://127.0.0.1:9/

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -br 3>"$work/display" 2>"$work/xvfb.log" &
echo $! >"$work/xvfb.pid"
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY QT_QPA_PLATFORM=xcb
start_pulseaudio "$work"
start_icecast "$work"
station=$TUNELARK_TEST_ICECAST_URL

# The song the station sends: Icecast's admin interface changes the mount's title.
set_song() {
    local admin=${TUNELARK_TEST_ICECAST_ADMIN_URL#http://} credentials host port
    credentials=${admin%%@*}
    host=${admin#*@}
    host=${host%%/*}
    port=${host#*:}
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    printf 'GET /admin/metadata?mount=/tunelark.mp3&mode=updinfo&song=%s HTTP/1.0\r\nHost: %s\r\nAuthorization: Basic %s\r\n\r\n' \
        "$1" "$host" "$(printf %s "$credentials" | base64 -w0)" >&3
    timeout 5 cat <&3 >/dev/null || true
    exec 3<&-
}
set_song 'The%20Larks%20-%20Morning%20Song'

# A program folder of its own: the station first in its list, then the shipped ones.
program="$work/program folder"
cp -r "$build_dir/program" "$program"
"$program/tunelark-cli" stations export "$build_dir/program/Player.dll" --format m3u >"$work/shipped.m3u"
rm "$program/Player.dll"
"$program/tunelark-cli" stations add "$program/Player.dll" "Lark FM" "$station"
"$program/tunelark-cli" stations import "$work/shipped.m3u" --into "$program/Player.dll" >/dev/null
# Its logo, as if the directory had named one: the program's icon, where the logo cache keeps it.
mkdir -p "$XDG_CACHE_HOME/Tunelark/logos"
cp "$build_dir/packaging/hicolor/128x128/apps/tunelark.png" \
    "$XDG_CACHE_HOME/Tunelark/logos/$(printf %s "$station" | sha1sum | cut -c1-40).png"

# The player plays the station at start, without its recording hint and ticker, in `skin`.
settings() {
    mkdir -p "$XDG_CONFIG_HOME/Tunelark"
    printf '[Start]\nStation=%s\nPlay=1\n[Message]\nShow=1\n[News]\nShow=0\n[Skin]\nCurrent=%s\n' \
        "$station" "$1" >"$XDG_CONFIG_HOME/Tunelark/Tunelark.ini"
}

# The id of the window called `name` of the process in the pid file `pid`, once it shows.
window_of() {
    local pid id
    pid=$(cat "$1")
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --pid "$pid" --name "^$2\$" 2>/dev/null | head -1 || true)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "screenshots: no window \"$2\" showed" >&2
    return 1
}

# Waits until the player plays into the sound server, then for the title and the rate to show.
wait_for_sound() {
    for _ in $(seq 150); do
        [[ -n "$(pactl list short sink-inputs 2>/dev/null)" ]] && { sleep 3; return 0; }
        sleep 0.1
    done
    echo "screenshots: the player plays nothing" >&2
    return 1
}

# Saves the window `id` as `file`, cut to the skin's outline (the folder holding its Main.bmp): what
# the window does not cover is transparent. Fewer colours keep the file small.
capture() {
    local id=$1 file=$2 skin=$3
    import -window "$id" "$work/shot.png"
    "$program/tunelark-cli" skin shape "$skin" --png "$work/outline.png"
    convert "$work/shot.png" \( "$work/outline.png" -negate \) -alpha off -compose CopyOpacity -composite \
        -strip -colors 255 "PNG8:$file"
}

stop_program() {
    kill "$(cat "$1")" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$(cat "$1")" 2>/dev/null || break; sleep 0.1; done
    rm -f "$1"
}

# The built-in skin's outline comes from its picture, drawn at build time.
builtin_skin="$work/built-in skin"
mkdir -p "$builtin_skin"
convert "$build_dir/assets/builtin-skin/Main.png" "BMP3:$builtin_skin/Main.bmp"

settings "Spider Man"
"$program/Tunelark" >"$work/player.log" 2>&1 &
echo $! >"$work/player.pid"
player=$(window_of "$work/player.pid" "Ravelto's Online Radio")
wait_for_sound
capture "$player" "$out/player.png" "$builtin_skin"
stop_program "$work/player.pid"

settings "Harbour Night"
"$program/Tunelark" >"$work/player.log" 2>&1 &
echo $! >"$work/player.pid"
player=$(window_of "$work/player.pid" "Ravelto's Online Radio")
wait_for_sound
# The Settings button, where the shipped skins put it; then the pointer goes off the window.
import -window "$player" "$work/before.png"
xdotool mousemove --window "$player" 321 363 click 1 mousemove 1020 760
sleep 1
import -window "$player" "$work/after.png"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
if ! awk -v pixels="$changed" 'BEGIN { exit !(pixels + 0 >= 10000) }'; then
    echo "screenshots: the settings panel did not open (the Settings button moved?)" >&2
    exit 1
fi
capture "$player" "$out/settings.png" "$program/Skins/Harbour Night"
stop_program "$work/player.pid"

"$program/Stations" >"$work/stations.log" 2>&1 &
echo $! >"$work/stations.pid"
editor=$(window_of "$work/stations.pid" "Stations")
sleep 1
import -window "$editor" "$work/shot.png"
convert "$work/shot.png" -strip -colors 255 "PNG8:$out/stations.png"
stop_program "$work/stations.pid"

ls -l "$out"/player.png "$out"/settings.png "$out"/stations.png
