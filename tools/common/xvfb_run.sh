#!/bin/sh
# Runs `xvfb-run ARGS...` in a process group of its own and ends that whole
# group on Ctrl-C or SIGTERM, so that Xvfb and the program on it end with the
# script that started them (xvfb-run alone leaves both running when only it is
# signalled). The group is sent SIGTERM in both cases: started in the
# background, it ignores SIGINT. Exits with xvfb-run's status; after a signal,
# ends by that signal once the group has ended (a shell shows 130 or 143), so
# that a loop that runs the script stops too.
set -u
setsid xvfb-run "$@" &
CHILD=$!
stop() {
    kill -TERM -"$CHILD" 2>/dev/null
    wait "$CHILD"
    trap - "$1"
    kill -"$1" $$
    exit "$2" # not reached
}
trap 'stop INT 130' INT
trap 'stop TERM 143' TERM
wait "$CHILD"
