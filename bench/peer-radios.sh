#!/usr/bin/env bash
# The player against other radio players, in one run: Goodvibes, Audacious, our minimal libVLC program
# and Tunelark play the same local 128 kbit/s MP3 stream side by side, each with its window on a private
# X display (apart, the pointer away from them), and after a warm-up the CPU use over SECONDS (utime +
# stime from /proc, 100 = one core) and the peak resident memory (VmHWM) of each are printed, with
# Tunelark's ratios against the lighter of the two desktop players. Then the time from start to the
# player's window on the screen, against a bare Qt window of the same size: alternating starts, the
# median of 10 each, both timed by window-map-time from the X server's map event.
# Installs goodvibes and audacious when missing. Uses the services of the test command when they are
# running (TUNELARK_TEST_ICECAST_URL set), else starts its own; always a session bus of its own.
# Usage: peer-radios.sh [build folder] [seconds]   (defaults: build, 60; WARMUP=10 seconds)
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
seconds=${2:-60}
warmup=${WARMUP:-10}
starts=10

missing=()
for package in goodvibes audacious; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

work=$(mktemp -d /tmp/tunelark-peers.XXXXXX)
players=()
finish() {
    for pid in "${players[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${players[@]}"; do wait "$pid" 2>/dev/null || true; done
    [[ -f "$work/dbus.pid" ]] && kill "$(cat "$work/dbus.pid")" 2>/dev/null || true
    rm -rf "$work"
}
if [[ -z "${TUNELARK_TEST_ICECAST_URL:-}" ]]; then
    # shellcheck source=services.sh
    source "$source_dir/bench/services.sh"
    trap 'finish; cleanup' EXIT
else
    trap finish EXIT
    trap 'exit 1' INT TERM
fi
url=$TUNELARK_TEST_ICECAST_URL
dbus-daemon --session --address="unix:path=$work/bus" --fork --print-pid=3 --nopidfile 3>"$work/dbus.pid"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" QT_QPA_PLATFORM=xcb

# Each player's own home, settings and data, so nothing of the machine's users is read or changed.
private_home() {
    mkdir -p "$work/$1/home" "$work/$1/config" "$work/$1/data" "$work/$1/cache"
    echo "HOME=$work/$1/home XDG_CONFIG_HOME=$work/$1/config XDG_DATA_HOME=$work/$1/data XDG_CACHE_HOME=$work/$1/cache"
}
wait_for() { # SECONDS COMMAND...: true once COMMAND succeeds
    local tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

# Tunelark from a copy of the program folder whose station list holds only the local stream, with
# the start-up hint and the news ticker (which would reach out to the internet) off.
program="$work/tunelark/program"
mkdir -p "$work/tunelark"
cp -r "$build/program" "$program"
rm -f "$program/Player.dll"
"$program/tunelark-cli" stations add "$program/Player.dll" "Local Tone" "$url" >/dev/null
read -r -a tunelark_env <<<"$(private_home tunelark) TUNELARK_MESSAGE_LOG=$work/tunelark/boxes.log"
mkdir -p "$work/tunelark/config/Tunelark"
printf '[Message]\nShow=1\n[News]\nShow=0\n' >"$work/tunelark/config/Tunelark/Tunelark.ini"

echo "Starting the players on $url ..."
read -r -a goodvibes_env <<<"$(private_home goodvibes)"
env "${goodvibes_env[@]}" goodvibes >"$work/goodvibes.log" 2>&1 &
players+=($!)
goodvibes=$!
# Its player answers on the bus a moment after the program does.
wait_for 20 env "${goodvibes_env[@]}" goodvibes-client play "$url" || { echo "Goodvibes did not play" >&2; exit 1; }

read -r -a audacious_env <<<"$(private_home audacious)"
env "${audacious_env[@]}" audacious "$url" >"$work/audacious.log" 2>&1 &
players+=($!)
audacious=$!

"$build/bench/minimal-vlc-player" "$url" $((warmup + seconds + 30)) >/dev/null &
players+=($!)
minimal=$!

env "${tunelark_env[@]}" "$program/Tunelark" >"$work/tunelark.log" 2>&1 &
players+=($!)
tunelark=$!
wait_for 20 playerctl --player=tunelark status || { echo "Tunelark did not come on the bus" >&2; exit 1; }
playerctl --player=tunelark play

# Windows apart, so none covers another, and the pointer in a corner none of them reaches.
sleep 2
place=0
for pid in "$tunelark" "$goodvibes" "$audacious"; do
    for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        xdotool windowmove "$window" $((place % 2 * 640)) $((place / 2 * 512)) 2>/dev/null || true
    done
    place=$((place + 1))
done
xdotool mousemove 1270 1014

sleep "$warmup"
# Each must be playing into the sound server: a player that plays nothing costs little.
inputs=$(pactl list sink-inputs)
for pid in "$goodvibes" "$audacious" "$minimal" "$tunelark"; do
    if ! grep -q "application.process.id = \"$pid\"" <<<"$inputs"; then
        echo "$(cat "/proc/$pid/comm" 2>/dev/null || echo "process $pid") is not playing" >&2
        exit 1
    fi
done

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
names=(Goodvibes Audacious "minimal libVLC program" Tunelark)
pids=("$goodvibes" "$audacious" "$minimal" "$tunelark")
echo "Measuring over $seconds s after a $warmup s warm-up ..."
before=()
for pid in "${pids[@]}"; do before+=("$(cpu_ticks "$pid")"); done
started=$(date +%s.%N)
sleep "$seconds"
ended=$(date +%s.%N)
cpu=() peak=()
for i in "${!pids[@]}"; do
    cpu+=("$(awk -v a="${before[$i]}" -v b="$(cpu_ticks "${pids[$i]}")" -v hz="$(getconf CLK_TCK)" \
        -v s="$started" -v e="$ended" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / (e - s) }')")
    peak+=("$(peak_kib "${pids[$i]}")")
done
for pid in "${players[@]}"; do kill "$pid" 2>/dev/null || true; done
for pid in "${players[@]}"; do wait "$pid" 2>/dev/null || true; done
players=()
if [[ -s "$work/tunelark/boxes.log" ]]; then
    echo "Tunelark showed messages:" >&2
    cat "$work/tunelark/boxes.log" >&2
fi

printf '\n%-24s %8s %16s\n' "" "CPU %" "peak RSS (KiB)"
for i in "${!pids[@]}"; do printf '%-24s %8s %16s\n' "${names[$i]}" "${cpu[$i]}" "${peak[$i]}"; done
lighter() { awk -v a="$1" -v b="$2" 'BEGIN { print (a < b ? a : b) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
light_cpu=$(lighter "${cpu[0]}" "${cpu[1]}")
light_peak=$(lighter "${peak[0]}" "${peak[1]}")
echo "Tunelark / lightest desktop player: CPU $(ratio "${cpu[3]}" "$light_cpu"), peak RSS $(ratio "${peak[3]}" "$light_peak")"
echo "Tunelark / minimal libVLC program:  CPU $(ratio "${cpu[3]}" "${cpu[2]}"), peak RSS $(ratio "${peak[3]}" "${peak[2]}")"

# Start-up: a first start of each fills the disk cache and tells the window's size; then alternate.
echo
echo "Time from start to the window mapped, median of $starts alternating starts each ..."
value() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
first=$(env "${tunelark_env[@]}" "$build/bench/window-map-time" "$program/Tunelark")
size=("$(value width "$first")" "$(value height "$first")")
"$build/bench/window-map-time" "$build/bench/bare-window" "${size[@]}" >/dev/null
for _ in $(seq "$starts"); do
    value mapped_ms "$("$build/bench/window-map-time" "$build/bench/bare-window" "${size[@]}")" >>"$work/bare.times"
    value mapped_ms "$(env "${tunelark_env[@]}" "$build/bench/window-map-time" "$program/Tunelark")" \
        >>"$work/tunelark.times"
done
bare_ms=$(median <"$work/bare.times")
tunelark_ms=$(median <"$work/tunelark.times")
printf '%-24s %8s ms   (all: %s)\n' "bare ${size[0]}x${size[1]} Qt window" "$bare_ms" "$(paste -sd' ' "$work/bare.times")"
printf '%-24s %8s ms   (all: %s)\n' "Tunelark" "$tunelark_ms" "$(paste -sd' ' "$work/tunelark.times")"
echo "Tunelark / bare Qt window: start-up $(ratio "$tunelark_ms" "$bare_ms")"
