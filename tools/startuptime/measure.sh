#!/bin/sh
# Times the game's launch to its first drawn title frame under Xvfb, on SDL's
# software renderer without GL (the set-up the start-up target is stated for).
#   tools/startuptime/measure.sh [build dir] [ef_startuptime options...]
# e.g. tools/startuptime/measure.sh build --runs 15
# The build folder is taken from the folder the script is started in; without
# one, the repository's build folder. ef_startuptime checks its own options, before
# Xvfb is started.
set -eu
ROOT=$(dirname "$(dirname "$(dirname "$(realpath "$0")")")")
usage() { echo "usage: tools/startuptime/measure.sh [build dir] [ef_startuptime options...]"; }
for arg in "$@"; do
    case $arg in
    --) break ;; # what follows goes to the game
    -h | --help)
        usage
        echo "Starts the game under Xvfb until its first drawn frame, several times, and prints the"
        echo "median time of each start-up phase. Default build folder: $ROOT/build. The options are"
        echo "ef_startuptime's (ef_startuptime --help)."
        exit 0
        ;;
    esac
done
BUILD=$ROOT/build
case "${1:-}" in
'' | -*) ;;
*)
    BUILD=$1
    shift
    ;;
esac
if [ ! -x "$BUILD/ef_startuptime" ]; then
    echo "measure.sh: build folder $(realpath -m "$BUILD"): no ef_startuptime in it (build it first)" >&2
    usage >&2
    exit 2
fi
# ef_startuptime checks its options here, before Xvfb starts; its refusal is
# shown as this script's.
status=0
refusal=$("$BUILD/ef_startuptime" --check "$@" 2>&1 >/dev/null) || status=$?
if [ "$status" -ne 0 ]; then
    printf '%s\n' "$refusal" | sed -n '1{s/^ef_startuptime: /measure.sh: /;p;}' >&2
    usage >&2
    exit "$status"
fi
command -v xvfb-run >/dev/null || { echo "measure.sh: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# -noreset: an X server resets when its last client leaves and holds the next
# connection until it has (half a second and more on a busy machine). A desktop
# always has other clients; without it every run after the first would time that
# reset rather than the game.
exec "$ROOT/tools/common/xvfb_run.sh" -a -s "-screen 0 1024x768x24 -noreset" "$BUILD/ef_startuptime" "$@"
