#!/bin/sh
# Runs a command on a private Xvfb whose display the server picks itself, atomically; `xvfb-run -a`
# races when several start at once and then fails a test that did nothing wrong.
set -u
folder=$(mktemp -d "${TMPDIR:-/tmp}/tavrenix-xvfb.XXXXXX") || exit 1
server=
cleanUp() {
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
# -terminate: the server ends with its last client, even if this script is killed before it can end it.
Xvfb -displayfd 3 -terminate -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" 2>"$folder/server.log" &
server=$!
number=
read -r number < "$folder/display"
if [ -z "$number" ]; then
    echo "Xvfb did not start:" >&2
    cat "$folder/server.log" >&2
    exit 1
fi
# BG_WINDOW_MANAGER: one to frame the windows, as on a desktop; the command waits until it has taken over.
# A client that watches the screen holds the server up meanwhile: each client leaving would end it.
waitFor() {  # a command
    tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ "$tries" -gt 600 ]; then
            echo "$BG_WINDOW_MANAGER did not start:" >&2
            cat "$folder/manager.log" >&2
            exit 1
        fi
        sleep 0.05
    done
}
if [ -n "${BG_WINDOW_MANAGER:-}" ]; then
    DISPLAY=":$number" xprop -root -spy _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 &
    watcher=$!
    DISPLAY=":$number" "$BG_WINDOW_MANAGER" >"$folder/manager.log" 2>&1 &
    waitFor sh -c "DISPLAY=:$number xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
    kill "$watcher" 2>/dev/null
fi
DISPLAY=":$number" "$@"
