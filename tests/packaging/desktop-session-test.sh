#!/usr/bin/env bash
# Both programs as a desktop starts them: --help and --version answered without a display; under a
# Wayland session (simulated by its variables, an X server present) they choose X11 and show their
# windows, unless the user named a platform; and the programs the player starts get the session's
# platform, or the one the user named, not the player's own choice.
set -euo pipefail
program_dir=$1
source "$(dirname "${BASH_SOURCE[0]}")/program-session.sh"
make_work_folder
private_program_environment "$work"

for program in Tunelark Stations; do
    timeout 10 "$program_dir/$program" --help | grep -q "^Usage: $program \[OPTION\]"
    env -u DISPLAY timeout 10 "$program_dir/$program" -h | grep -q -- "--version  Show the version"
    [[ "$(timeout 10 "$program_dir/$program" --version)" =~ ^$program\ [0-9]+\.[0-9]+ ]]

    unset QT_QPA_PLATFORM
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-test shows_window "$program_dir/$program" --unknown-option
    ran_on_x11
    # The user's own choice stands: here a platform this machine does not have.
    if XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland \
        timeout 30 "$program_dir/$program" >/dev/null 2>"$work/errors"; then
        echo "$program started on a platform it does not have" >&2
        exit 1
    fi
    grep -q 'platform plugin "wayland"' "$work/errors"
    echo "$program: --help, --version, X11 under Wayland, the user's platform kept"
done

# The advanced recorder the player starts, here a stand-in that keeps its environment in a file.
cp -r "$program_dir/." "$work/program"
recorder_environment="$work/recorder-environment"
printf '#!/bin/sh\nenv >"%s.part" && mv "%s.part" "%s"\n' "$recorder_environment" "$recorder_environment" \
    "$recorder_environment" >"$work/program/Encoder.dll"

# Starts the player under a Wayland session with QT_QPA_PLATFORM=PLATFORM ("" for none), presses its
# Advanced Recording button and fails unless the recorder got the environment's QT_QPA_PLATFORM=WANTED
# ("" for none) and the session's WAYLAND_DISPLAY.
recorder_gets_platform() {
    local platform=$1 wanted=$2 pid window got
    rm -f "$recorder_environment"
    env ${platform:+QT_QPA_PLATFORM=$platform} XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-test \
        "$work/program/Tunelark" >/dev/null 2>"$work/errors" &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) || true
    # The button of the built-in skin, 5085 by 5250 twips from the window's corner.
    [[ -z "$window" ]] || xdotool mousemove --window "$window" 349 360 click 1
    for _ in $(seq 100); do [[ -f "$recorder_environment" ]] && break; sleep 0.1; done
    kill "$pid"
    wait "$pid" || true
    if [[ ! -f "$recorder_environment" ]]; then
        echo "the player started no recorder; its errors follow" >&2
        cat "$work/errors" >&2
        exit 1
    fi
    got=$(sed -n 's/^QT_QPA_PLATFORM=//p' "$recorder_environment")
    [[ "$got" == "$wanted" ]] || { echo "the recorder's QT_QPA_PLATFORM: '$got', not '$wanted'" >&2; exit 1; }
    grep -qx WAYLAND_DISPLAY=wayland-test "$recorder_environment"
}
unset QT_QPA_PLATFORM
recorder_gets_platform "" ""
recorder_gets_platform xcb xcb
echo "Tunelark: the programs it starts get the session's platform or the user's"
