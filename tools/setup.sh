#!/bin/sh
# Installs every Debian package the build, the tests and the game need.
# Idempotent: packages already present are not touched.
#   tools/setup.sh
set -eu
usage() { echo "usage: tools/setup.sh"; }
case "${1:-}" in
-h | --help)
    usage
    echo "Installs the Debian packages the build, the tests, the measuring scripts and the game need"
    echo "and that are missing (apt-get, as root or with sudo)."
    exit 0
    ;;
esac
if [ $# -gt 0 ]; then
    case $1 in -?*) what="unknown option" ;; *) what="unexpected argument" ;; esac
    echo "setup.sh: $what $1" >&2
    usage >&2
    exit 2
fi

PACKAGES="build-essential cmake ninja-build lld pkg-config clang libclang-rt-14-dev \
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
libpugixml-dev zlib1g-dev libpng-dev libogg-dev libvorbis-dev \
libgtest-dev libgmock-dev libbenchmark-dev \
xvfb xauth x11-utils xdotool imagemagick \
fonts-roboto-slab fonts-pc"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    echo "Installing:$missing"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
