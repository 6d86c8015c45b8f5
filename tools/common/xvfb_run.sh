#!/bin/sh
# Runs `xvfb-run ARGS...` in a process group of its own and ends that whole
# group on Ctrl-C or SIGTERM, so that Xvfb and the program on it end with the
# script that started them (xvfb-run alone leaves both running when only it is
# signalled). The group is sent SIGTERM in both cases: started in the
# background, it ignores SIGINT. Exits with xvfb-run's status, or 130 / 143
# after a signal.
set -u
setsid xvfb-run "$@" &
CHILD=$!
stop() {
    kill -TERM -"$CHILD" 2>/dev/null
    wait "$CHILD"
    exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM
wait "$CHILD"
