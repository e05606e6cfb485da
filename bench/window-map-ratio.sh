#!/usr/bin/env bash
# The player's start-up against a bare Qt window of the same size: the time from the start to the
# window mapped, both taken by window-map-time from the X server's map event, in alternating starts
# (a first start of each fills the disk cache and tells the window's size), and the median of each.
# The player runs as peer-radios.sh starts it: a program folder of its own with one station, its own
# home and settings (the start-up hint and the news off), a session bus of its own. Uses DISPLAY when
# set, else an Xvfb of its own.
# Usage: window-map-ratio.sh [build folder] [starts]   (defaults: build, 21)
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
starts=${2:-21}

work=$(mktemp -d /tmp/tunelark-map.XXXXXX)
finish() {
    [[ -f "$work/dbus.pid" ]] && kill "$(cat "$work/dbus.pid")" 2>/dev/null || true
    [[ -f "$work/xvfb.pid" ]] && kill "$(cat "$work/xvfb.pid")" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM
if [[ -z "${DISPLAY:-}" ]]; then
    # -noreset: the server stays up as it is when a start leaves it without clients.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
    echo $! >"$work/xvfb.pid"
    for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
fi
dbus-daemon --session --address="unix:path=$work/bus" --fork --print-pid=3 --nopidfile 3>"$work/dbus.pid"
mkdir -m 700 "$work/runtime"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"

program="$work/tunelark/program"
mkdir -p "$work/tunelark/home" "$work/tunelark/config/Tunelark" "$work/tunelark/data" "$work/tunelark/cache"
cp -r "$build/program" "$program"
rm -f "$program/Player.dll"
"$program/tunelark-cli" stations add "$program/Player.dll" "Local Tone" "http://127.0.0.1:9/tone" >/dev/null
printf '[Message]\nShow=1\n[News]\nShow=0\n' >"$work/tunelark/config/Tunelark/Tunelark.ini"
tunelark_env=(HOME="$work/tunelark/home" XDG_CONFIG_HOME="$work/tunelark/config"
    XDG_DATA_HOME="$work/tunelark/data" XDG_CACHE_HOME="$work/tunelark/cache"
    TUNELARK_MESSAGE_LOG="$work/tunelark/boxes.log")

value() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }
# The time of one start of PROGRAM...; a start that mapped no window stops the run.
mapped() {
    local line
    line=$("$build/bench/window-map-time" "$@") || { echo "no window from $1" >&2; exit 1; }
    value mapped_ms "$line"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

first=$(env "${tunelark_env[@]}" "$build/bench/window-map-time" "$program/Tunelark")
size=("$(value width "$first")" "$(value height "$first")")
"$build/bench/window-map-time" "$build/bench/bare-window" "${size[@]}" >/dev/null
for _ in $(seq "$starts"); do
    mapped "$build/bench/bare-window" "${size[@]}" >>"$work/bare.times"
    mapped env "${tunelark_env[@]}" "$program/Tunelark" >>"$work/tunelark.times"
done
if [[ -s "$work/tunelark/boxes.log" ]]; then
    echo "Tunelark showed messages:" >&2
    cat "$work/tunelark/boxes.log" >&2
fi
bare_ms=$(median <"$work/bare.times")
tunelark_ms=$(median <"$work/tunelark.times")
echo "Time from start to the window mapped, median of $starts alternating starts each:"
printf '%-24s %8s ms   (all: %s)\n' "bare ${size[0]}x${size[1]} Qt window" "$bare_ms" "$(paste -sd' ' "$work/bare.times")"
printf '%-24s %8s ms   (all: %s)\n' "Tunelark" "$tunelark_ms" "$(paste -sd' ' "$work/tunelark.times")"
echo "Tunelark / bare Qt window: start-up $(ratio "$tunelark_ms" "$bare_ms")"
