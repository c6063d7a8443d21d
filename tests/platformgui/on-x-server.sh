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
DISPLAY=":$number" "$@"
