#!/bin/sh
# Sets up a fresh Debian 12 machine, builds the game and starts it.
#   tools/run.sh
set -eu
usage() { echo "usage: tools/run.sh"; }
case "${1:-}" in
-h | --help)
    usage
    echo "Installs the Debian packages that are missing (tools/setup.sh: apt-get, as root or with"
    echo "sudo), builds the game in build/ on every core and starts it."
    exit 0
    ;;
esac
if [ $# -gt 0 ]; then
    case $1 in -?*) what="unknown option" ;; *) what="unexpected argument" ;; esac
    echo "run.sh: $what $1" >&2
    usage >&2
    exit 2
fi
cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS" --target epochflip
exec build/epochflip
