#!/bin/sh
# Runs `xvfb-run ARGS...` in a process group of its own and passes Ctrl-C and
# SIGTERM on to that whole group, so that Xvfb and the program on it end with
# the script that started them (xvfb-run alone leaves both running when only it
# is signalled). Exits with xvfb-run's status, or 130 / 143 after a signal.
set -u
setsid xvfb-run "$@" &
CHILD=$!
stop() {
    kill -"$1" -- -"$CHILD" 2>/dev/null
    wait "$CHILD"
    exit "$2"
}
trap 'stop INT 130' INT
trap 'stop TERM 143' TERM
wait "$CHILD"
