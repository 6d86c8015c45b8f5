#!/bin/sh
# Plays the forty level replays one after another in one game and one real window on
# SDL's pure software path under Xvfb (each level after the first started from the
# pause menu's level grid, every step drawn and presented), and prints the resident
# size and the heap in use after each level, then the highest resident size.
#
#   tools/measure_levels.sh [build folder] [replay...]
#
# Defaults: build, replays/Level1..40.replay in order. Any order or repetition of
# levels may be given, e.g. replays/Level{40,1,12}.replay.
set -eu
BUILD=$(realpath "${1:-build}")
[ $# -gt 0 ] && shift
if [ $# -eq 0 ]; then
    ROOT=$(dirname "$(dirname "$(realpath "$0")")")
    set --
    for n in $(seq 1 40); do set -- "$@" "$ROOT/replays/Level$n.replay"; done
fi

if [ -z "${EF_MEASURE_INNER:-}" ]; then
    export EF_MEASURE_INNER=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$BUILD" "$@"
fi

SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy \
    "$BUILD/ef_replay" --window --memory "$@" |
    awk '/: (win|loss|limit) at step/ { name = $1; sub(":$", "", name); sub(".*/", "", name); result = $0; sub("^[^:]*: ", "", result) }
         /FAILED/ { print "  " $0 }
         /resident/ { kib = $2; heap = $7
                      printf "%-16s %-28s resident %6.1f MiB  heap in use %6.1f MiB\n", name, result, kib / 1024, heap / 1024
                      if (kib > high) { high = kib; at = name } }
         END { if (high) printf "highest resident %.1f MiB (after %s)\n", high / 1024, at }'
