#!/bin/sh
# Runs a window test on an X server of each screen size, at QT_SCALE_FACTOR
# 1 and 2: one Xvfb a size, started here and stopped by its own process id.
# Usage: on_screens.sh PROGRAM [ARGUMENTS...]
set -u
program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for size in 1024x768 1366x768 1920x1080 2560x1440; do
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    server=$!
    tries=0
    while [ ! -s "$work/display" ] && [ $tries -lt 100 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start for $size" >&2
        cat "$work/xvfb.log" >&2
        kill "$server" 2>/dev/null
        exit 1
    fi
    display=:$(cat "$work/display")
    for scale in 1 2; do
        echo "== $size at scale $scale"
        DISPLAY=$display QT_SCALE_FACTOR=$scale "$program" -platform xcb "$@" || status=1
    done
    kill "$server"
    wait "$server" 2>/dev/null
done
exit $status
