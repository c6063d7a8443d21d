#!/bin/sh
# Fails when a source file outside platform/ (and tests/, resources/generators/) includes a Qt,
# espeak-ng or pocketsphinx header: those belong to the platform layer alone.
# Usage: check-platform-includes.sh <source root>
root=${1:-.}
cd "$root" || exit 2
found=$(find . \( -path ./build -o -path './build-*' -o -path ./.git -o -path ./platform -o -path ./tests \
        -o -path ./resources/generators \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print |
    xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z0-9]*|Qt[A-Za-z]*/[^>"]*|q[a-z0-9_]*\.h|espeak[^>"]*|pocketsphinx[^>"]*|sphinxbase[^>"]*)[>"]')
if [ -n "$found" ]; then
    echo "Qt, espeak-ng and pocketsphinx headers are for platform/ only:"
    echo "$found"
    exit 1
fi
exit 0
