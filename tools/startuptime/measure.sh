#!/bin/sh
# Times the game's launch to its first drawn title frame under Xvfb, on SDL's
# software renderer without GL (the set-up the start-up target is stated for).
#   tools/startuptime/measure.sh [build dir, default build] [ef_startuptime options...]
# e.g. tools/startuptime/measure.sh build --runs 15
set -eu
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
[ $# -gt 0 ] && shift
export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# -noreset: an X server resets when its last client leaves and holds the next
# connection until it has (half a second and more on a busy machine). A desktop
# always has other clients; without it every run after the first would time that
# reset rather than the game.
exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$BUILD/ef_startuptime" "$@"
