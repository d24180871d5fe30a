#!/usr/bin/env bash
# Installs what is missing, builds Tessaro and starts it. Without a display it starts a private
# Xvfb display and says how to reach it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_TESTS=OFF \
    -DTESSARO_BUILD_BENCH=OFF >/dev/null
cmake --build build-release --target tessaro

data_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Orvanta/Tessaro"
if [ -z "${DISPLAY:-}" ]; then
    display=":${TESSARO_DISPLAY_NUMBER:-77}"
    echo "No display found (DISPLAY is not set): starting a private Xvfb display $display."
    Xvfb "$display" -screen 0 1280x1024x24 -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
    for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
    export DISPLAY="$display"
    openbox >/dev/null 2>&1 &
    echo "Tessaro runs on DISPLAY=$display — for example: DISPLAY=$display import -window root shot.png"
fi
echo "Tessaro keeps its data in $data_folder"
exec ./build-release/tessaro
