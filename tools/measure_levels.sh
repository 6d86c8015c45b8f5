#!/bin/sh
# Plays the forty level replays one after another in one game and one real window on
# SDL's pure software path under Xvfb (each level after the first started from the
# pause menu's level grid, every step drawn and presented), and prints the resident
# size and the heap in use after each level, then the highest resident size.
#
#   tools/measure_levels.sh [build folder] [replay...]
#
# Defaults: the repository's build folder, its replays/Level1..40.replay in order.
# Paths given are taken from the folder the script is started in. Any order or
# repetition of levels may be given, e.g. replays/Level{40,1,12}.replay. Exits
# non-zero when an argument cannot be used (2) or a replay fails or cannot be played.
set -eu
ROOT=$(dirname "$(dirname "$(realpath "$0")")")
usage() { echo "usage: tools/measure_levels.sh [build folder] [replay...]"; }
refuse() {
    echo "measure_levels.sh: $1" >&2
    usage >&2
    exit 2
}
for arg in "$@"; do
    case $arg in
    -h | --help)
        usage
        echo "Plays the replays (default: the forty levels) in one window under Xvfb and prints the"
        echo "resident size after each. Default build folder: $ROOT/build."
        exit 0
        ;;
    esac
done
for arg in "$@"; do
    # "-" alone is no option: it is refused below as what it stands for.
    case $arg in -?*) refuse "unknown option $arg" ;; esac
done

BUILD=${1:-$ROOT/build}
[ -d "$BUILD" ] || refuse "build folder $BUILD: no such folder"
[ -x "$BUILD/ef_replay" ] || refuse "build folder $BUILD: no ef_replay in it (build it first)"
BUILD=$(realpath "$BUILD")
[ $# -gt 0 ] && shift
if [ $# -eq 0 ]; then
    for n in $(seq 1 40); do set -- "$@" "$ROOT/replays/Level$n.replay"; done
fi
for replay in "$@"; do
    [ -e "$replay" ] || refuse "replay $replay: no such file"
    [ -f "$replay" ] || refuse "replay $replay: not a file"
    [ -r "$replay" ] || refuse "replay $replay: cannot be read"
done

if [ -z "${EF_MEASURE_INNER:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "measure_levels.sh: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
    export EF_MEASURE_INNER=1
    exec "$ROOT/tools/common/xvfb_run.sh" -a -s "-screen 0 1024x768x24" "$0" "$BUILD" "$@"
fi

# The replay runner's exit code outlives the pipe through awk.
STATUS=$(mktemp)
trap 'rm -f "$STATUS"' EXIT
{
    code=0
    SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy \
        "$BUILD/ef_replay" --window --memory "$@" || code=$?
    echo "$code" >"$STATUS"
} |
    awk '/: (win|loss|limit) at step/ { name = $1; sub(":$", "", name); sub(".*/", "", name); result = $0; sub("^[^:]*: ", "", result) }
         /FAILED/ { print "  " $0 }
         /resident/ { kib = $2; heap = $7
                      printf "%-16s %-28s resident %6.1f MiB  heap in use %6.1f MiB\n", name, result, kib / 1024, heap / 1024
                      if (kib > high) { high = kib; at = name } }
         END { if (high) printf "highest resident %.1f MiB (after %s)\n", high / 1024, at }'
exit "$(cat "$STATUS")"
