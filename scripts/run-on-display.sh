#!/usr/bin/env bash
# run-on-display.sh <program> [arguments...]: runs the program on the display in DISPLAY; without
# one it starts a private Xvfb display (":77" unless TESSARO_DISPLAY_NUMBER names another) with a
# window manager and a tray host, says how to reach it, and ends all three when the program ends.
# The program's exit code is this script's.
set -euo pipefail
program="$1"
shift

started=()
stop_started() {
    [ ${#started[@]} -eq 0 ] && return
    kill "${started[@]}" 2>/dev/null || true
    wait "${started[@]}" 2>/dev/null || true
}
trap stop_started EXIT

if [ -z "${DISPLAY:-}" ]; then
    display=":${TESSARO_DISPLAY_NUMBER:-77}"
    if xdpyinfo -display "$display" >/dev/null 2>&1 || [ -e "/tmp/.X${display#:}-lock" ]; then
        echo "Display $display is in use: set TESSARO_DISPLAY_NUMBER to a free number." >&2
        exit 1
    fi
    echo "No display found (DISPLAY is not set): starting a private Xvfb display $display."
    Xvfb "$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    started+=("$xvfb")
    for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
    if ! kill -0 "$xvfb" 2>/dev/null || ! xdpyinfo -display "$display" >/dev/null 2>&1; then
        echo "Xvfb could not start on $display." >&2
        exit 1
    fi
    export DISPLAY="$display"
    openbox >/dev/null 2>&1 &
    started+=($!)
    # A tray host at the bottom right, so the tray icon and its menu are there as on a desktop.
    trayer --edge bottom --align right --widthtype pixel --width 64 --heighttype pixel \
        --height 32 >/dev/null 2>&1 &
    started+=($!)
    echo "Tessaro runs on DISPLAY=$display — for example: DISPLAY=$display import -window root shot.png"
fi
# Not exec: the display, window manager and tray host started above end with the program.
code=0
"$program" "$@" || code=$?
exit "$code"
