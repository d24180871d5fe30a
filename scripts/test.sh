#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: unit, gui (offscreen Qt) and
# e2e (the real program under its own Xvfb). Pass TESSARO_SANITIZE=ON for an ASan+UBSan build;
# TESSARO_SANITIZE=thread is scripts/tsan.sh, which judges the sanitizer's reports itself.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize="${TESSARO_SANITIZE:-OFF}"
[ "$sanitize" = "thread" ] && exec ./scripts/tsan.sh "$@"
./scripts/install-deps.sh --tests
build="build-test"
[ "$sanitize" = "ON" ] && build="build-asan"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARO_SANITIZE="$sanitize" \
    -DTESSARO_WERROR=ON >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure --timeout 600 "$@"
