#!/usr/bin/env bash
# Installs what is missing, builds Tessaro and starts it. Without a display it starts a private
# Xvfb display with a window manager and a tray host, says how to reach it, and ends all three
# when Tessaro ends (scripts/run-on-display.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_TESTS=OFF \
    -DTESSARO_BUILD_BENCH=OFF >/dev/null
cmake --build build-release --target tessaro tessaro_sound

echo "Tessaro keeps its data in ${XDG_DATA_HOME:-$HOME/.local/share}/Orvanta/Tessaro"
exec ./scripts/run-on-display.sh ./build-release/tessaro "$@"
