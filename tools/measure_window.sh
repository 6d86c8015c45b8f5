#!/bin/sh
# Measures the game's window on SDL's pure software path under Xvfb: CPU time spent
# per second of wall time (user + system, from /proc) and resident memory, first on
# the title screen, then in level 1 (Enter on the title starts it). Progress is kept
# in a scratch folder, so the run always starts at level 1 and leaves your saves alone.
#
#   tools/measure_window.sh [game executable] [seconds per phase] [screenshot folder]
#
# Defaults: the repository's build/epochflip, 20 seconds (1 to 3600), no screenshots
# (their folder must exist: it is not made); paths given are taken from the folder the
# script is started in. Extra SDL settings pass through the environment (e.g.
# SDL_AUDIODRIVER=dummy to mix the music as well).
# Needs xvfb-run and xdotool (imagemagick for screenshots). On a shared machine read
# the CPU seconds per second: they do not depend on how busy the other cores are.
# Exits 2 when an argument cannot be used.
set -eu
ROOT=$(dirname "$(dirname "$(realpath "$0")")")
usage() { echo "usage: tools/measure_window.sh [game executable] [seconds per phase] [screenshot folder]"; }
refuse() {
    echo "measure_window.sh: $1" >&2
    usage >&2
    exit 2
}
for arg in "$@"; do
    case $arg in
    -h | --help)
        usage
        echo "Measures CPU and memory of the game's window on the title, then in level 1, under Xvfb."
        echo "Defaults: $ROOT/build/epochflip, 20 seconds a phase (1 to 3600), no screenshots."
        exit 0
        ;;
    esac
done
[ $# -le 3 ] || refuse "unexpected argument $4"
for arg in "$@"; do
    # "-" alone is no option: it is refused below as what it stands for.
    case $arg in -?*) refuse "unknown option $arg" ;; esac
done
GAME=${1:-$ROOT/build/epochflip}
PHASE=${2:-20}
SHOTS=${3:-}
[ -f "$GAME" ] && [ -x "$GAME" ] || refuse "game executable $GAME: no such executable"
GAME=$(realpath "$GAME")
case $PHASE in
'' | *[!0-9]*) refuse "seconds per phase $PHASE: expected a whole number from 1 to 3600" ;;
esac
[ "${#PHASE}" -le 4 ] && [ "$PHASE" -ge 1 ] && [ "$PHASE" -le 3600 ] ||
    refuse "seconds per phase $PHASE: expected a whole number from 1 to 3600"
if [ -n "$SHOTS" ]; then
    # Checked as the tools check a folder they write in: it must be there, a folder,
    # and one this user may write in; it is never made.
    [ "$SHOTS" != - ] || refuse "screenshot folder -: \"-\" (standard output) is not taken here: name a folder"
    if [ ! -e "$SHOTS" ]; then
        dir=$SHOTS
        while [ ! -e "$dir" ] && [ ! -L "$dir" ]; do dir=$(dirname "$dir"); done
        [ -d "$dir" ] || refuse "screenshot folder $SHOTS: $dir is not a folder"
        refuse "screenshot folder $SHOTS: no folder $SHOTS"
    fi
    [ -d "$SHOTS" ] || refuse "screenshot folder $SHOTS: $SHOTS is not a folder"
    [ -w "$SHOTS" ] && [ -x "$SHOTS" ] || refuse "screenshot folder $SHOTS: cannot write in $SHOTS"
    SHOTS=$(realpath "$SHOTS")
fi

if [ -z "${EF_MEASURE_INNER:-}" ]; then
    for tool in xvfb-run xdotool ${SHOTS:+import}; do
        command -v "$tool" >/dev/null || { echo "measure_window.sh: needs $tool (xvfb, xdotool, imagemagick)" >&2; exit 1; }
    done
    export EF_MEASURE_INNER=1
    exec "$ROOT/tools/common/xvfb_run.sh" -a -s "-screen 0 1024x768x24" "$0" "$GAME" "$PHASE" "$SHOTS"
fi

SCRATCH=$(mktemp -d)
trap 'kill "$PID" 2>/dev/null || true; rm -rf "$SCRATCH"' EXIT
TICKS=$(getconf CLK_TCK)

XDG_DATA_HOME=$SCRATCH SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$GAME" &
PID=$!

# CPU ticks (user + system) and resident KiB of the game.
ticks() { awk '{ print $14 + $15 }' "/proc/$PID/stat"; }
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$PID/status"; }

# Samples one phase: CPU seconds per wall second and resident memory (last, highest).
measure() {
    name=$1
    start=$(ticks)
    t0=$(date +%s.%N)
    high=0
    i=0
    while [ "$i" -lt "$PHASE" ]; do
        sleep 1
        now=$(rss)
        [ "$now" -gt "$high" ] && high=$now
        i=$((i + 1))
    done
    t1=$(date +%s.%N)
    end=$(ticks)
    awk -v n="$name" -v c=$((end - start)) -v hz="$TICKS" -v a="$t0" -v b="$t1" -v r="$now" -v h="$high" 'BEGIN {
        cpu = c / hz; wall = b - a
        printf "%-8s %6.1f s wall  %6.3f s CPU  %5.1f ms CPU per s (%4.1f%% of a core)  RSS %5.1f MiB (highest %5.1f MiB)\n",
               n, wall, cpu, 1000 * cpu / wall, 100 * cpu / wall, r / 1024, h / 1024 }'
    if [ -n "$SHOTS" ]; then
        import -window root "$SHOTS/$name.png"
    fi
}

# Wait for the window.
WINDOW=""
for _ in $(seq 1 100); do
    WINDOW=$(xdotool search --name Epochflip 2>/dev/null | head -n 1 || true)
    [ -n "$WINDOW" ] && break
    sleep 0.1
done
[ -n "$WINDOW" ] || { echo "no game window" >&2; exit 1; }
sleep 3 # start-up work done, title shown

measure title
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
xdotool key --window "$WINDOW" Return
sleep 3 # the level is built and its first steps played
measure level1
