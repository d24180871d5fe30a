#!/usr/bin/env bash
# Installs what is missing, builds Tessaro and starts it. Without a display it starts a private
# Xvfb display with a window manager and a tray host, says how to reach it, and ends all three
# when Tessaro ends.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_TESTS=OFF \
    -DTESSARO_BUILD_BENCH=OFF >/dev/null
cmake --build build-release --target tessaro tessaro_sound

data_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Orvanta/Tessaro"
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
echo "Tessaro keeps its data in $data_folder"
# Not exec: the display, window manager and tray host started above end with Tessaro.
code=0
./build-release/tessaro "$@" || code=$?
exit "$code"
