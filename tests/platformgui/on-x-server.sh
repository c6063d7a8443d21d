#!/bin/sh
# Runs a command on a private Xvfb whose display the server picks itself, atomically; `xvfb-run -a`
# races when several start at once and then fails a test that did nothing wrong.
set -u
folder=$(mktemp -d "${TMPDIR:-/tmp}/tavrenix-xvfb.XXXXXX") || exit 1
server=
manager=
cleanUp() {
    [ -z "$manager" ] || kill "$manager" 2>/dev/null
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$folder"
}
trap cleanUp EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkfifo "$folder/display" || exit 1
# The server lives exactly as long as this script: it is ended on the way out, and by the kernel if the
# script is killed first. It never resets: a server that resets or ends (-terminate) whenever the last
# client leaves loses the command's connection to any other client that comes and goes first, such as
# one of another run asking the number this server took over (the lowest free one).
setpriv --pdeathsig TERM -- Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp \
    3>"$folder/display" 2>"$folder/server.log" &
server=$!
number=
read -r number < "$folder/display"
if [ -z "$number" ]; then
    echo "Xvfb did not start:" >&2
    cat "$folder/server.log" >&2
    exit 1
fi
# BG_WINDOW_MANAGER: one to frame the windows, as on a desktop; the command waits until it has taken over,
# a busy machine given a minute for it. Only this run's own server is asked, and only while it runs.
if [ -n "${BG_WINDOW_MANAGER:-}" ]; then
    DISPLAY=":$number" "$BG_WINDOW_MANAGER" >"$folder/manager.log" 2>&1 &
    manager=$!
    tries=0
    until DISPLAY=":$number" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        tries=$((tries + 1))
        if [ "$tries" -gt 600 ] || ! kill -0 "$server" 2>/dev/null || ! kill -0 "$manager" 2>/dev/null; then
            echo "$BG_WINDOW_MANAGER did not start:" >&2
            cat "$folder/manager.log" "$folder/server.log" >&2
            exit 1
        fi
        sleep 0.1
    done
fi
DISPLAY=":$number" "$@"
