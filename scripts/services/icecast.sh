#!/usr/bin/env bash
# A real radio server for a test run: a private icecast2 on 127.0.0.1 at a free port, fed a 440 Hz sine
# as a 128 kbit/s MP3 stream by ffmpeg, with a station name as real stations have (so players ask for
# the song titles the admin interface sets).
# Source this file, then:
#   start_icecast DIR   starts both with their files under DIR/icecast; exports
#                       TUNELARK_TEST_ICECAST_URL (the stream's address) and
#                       TUNELARK_TEST_ICECAST_ADMIN_URL (the admin interface, with its credentials)
#   stop_icecast DIR    stops what start_icecast started with the same DIR
# Both return non-zero with a message on stderr when they fail.

# Prints the HTTP reply of a GET on 127.0.0.1:PORT for PATH, or fails. Reads at most 64 KiB and
# gives up after 2 s, since the stream itself never ends.
_icecast_get() {
    local port=$1 path=$2
    timeout 2 bash -c '
        exec 3<>"/dev/tcp/127.0.0.1/$1" || exit 1
        printf "GET %s HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n" "$2" >&3
        head -c 65536 <&3' _ "$port" "$path" 2>/dev/null
}

_icecast_write_config() {
    local dir=$1 port=$2 password=$3 security=""
    # icecast2 refuses to run as root unless it changes to its own user; that user then needs to
    # own the log folder.
    if [[ $(id -u) -eq 0 ]]; then
        security="<security><changeowner><user>icecast2</user><group>icecast</group></changeowner></security>"
        chown icecast2:icecast "$(cat "$dir/logdir")"
    fi
    cat >"$dir/icecast.xml" <<XML
<icecast>
    <limits><clients>20</clients><sources>6</sources><source-timeout>10</source-timeout></limits>
    <authentication>
        <source-password>$password</source-password>
        <admin-user>admin</admin-user><admin-password>$password</admin-password>
    </authentication>
    <hostname>127.0.0.1</hostname>
    <listen-socket><port>$port</port><bind-address>127.0.0.1</bind-address></listen-socket>
    <paths>
        <basedir>/usr/share/icecast2</basedir>
        <logdir>$(cat "$dir/logdir")</logdir>
        <webroot>/usr/share/icecast2/web</webroot>
        <adminroot>/usr/share/icecast2/admin</adminroot>
    </paths>
    <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>2</loglevel></logging>
    $security
</icecast>
XML
}

start_icecast() {
    local dir=$1/icecast mount=/tunelark.mp3 password port attempt
    mkdir -p "$dir" || return 1
    # The log folder lies outside DIR, which the icecast2 user may not be able to enter.
    mktemp -d /tmp/tunelark-icecast-log.XXXXXX >"$dir/logdir" || return 1
    chmod 755 "$(cat "$dir/logdir")"
    password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    # A port nobody answers on; if another program takes it first, icecast2 exits and we try again.
    for attempt in $(seq 10); do
        port=$((20000 + RANDOM % 20000))
        _icecast_get "$port" / >/dev/null && continue
        _icecast_write_config "$dir" "$port" "$password"
        icecast2 -c "$dir/icecast.xml" >"$dir/icecast.out" 2>&1 &
        echo $! >"$dir/icecast.pid"
        local wait
        for wait in $(seq 50); do
            _icecast_get "$port" /status-json.xsl | grep -q icestats && break
            kill -0 "$(cat "$dir/icecast.pid")" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$(cat "$dir/icecast.pid")" 2>/dev/null && break
        rm -f "$dir/icecast.pid"
    done
    if [[ ! -f "$dir/icecast.pid" ]]; then
        echo "start_icecast: icecast2 did not start (see $dir/icecast.out and $(cat "$dir/logdir"))" >&2
        return 1
    fi

    ffmpeg -nostdin -hide_banner -loglevel error -re -f lavfi -i sine=frequency=440:sample_rate=44100 \
        -c:a libmp3lame -b:a 128k -content_type audio/mpeg -ice_name "Tunelark Test Radio" -f mp3 \
        "icecast://source:$password@127.0.0.1:$port$mount" >"$dir/ffmpeg.log" 2>&1 &
    echo $! >"$dir/ffmpeg.pid"
    for attempt in $(seq 100); do
        if _icecast_get "$port" /status-json.xsl | grep -q "\"listenurl\":\"[^\"]*$mount\""; then
            export TUNELARK_TEST_ICECAST_URL="http://127.0.0.1:$port$mount"
            export TUNELARK_TEST_ICECAST_ADMIN_URL="http://admin:$password@127.0.0.1:$port/admin"
            return 0
        fi
        sleep 0.1
    done
    echo "start_icecast: the stream $mount did not come up (see $dir/ffmpeg.log)" >&2
    stop_icecast "$1"
    return 1
}

stop_icecast() {
    local dir=$1/icecast name pid attempt
    for name in ffmpeg icecast; do
        [[ -f "$dir/$name.pid" ]] || continue
        pid=$(cat "$dir/$name.pid")
        kill "$pid" 2>/dev/null || true
        # Reaps it when it is this shell's child; otherwise waits for it to go.
        wait "$pid" 2>/dev/null || true
        for attempt in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        rm -f "$dir/$name.pid"
    done
    if [[ -f "$dir/logdir" ]]; then
        rm -rf "$(cat "$dir/logdir")"
        rm -f "$dir/logdir"
    fi
    unset TUNELARK_TEST_ICECAST_URL TUNELARK_TEST_ICECAST_ADMIN_URL
    return 0
}
