#!/usr/bin/env bash
# Builds the benchmarks (optimised) and prints their figures. Never passes or fails on a figure.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench
./build-bench/bench/bench_load_active_set
./build-bench/bench/bench_startup ./build-bench/tessaro
./build-bench/bench/bench_clipboard_capture ./build-bench/tessaro
./build-bench/bench/bench_clipboard_capture ./build-bench/tessaro --clips 100000 5 10 50
./build-bench/bench/bench_capture_under_load ./build-bench/tessaro
./build-bench/bench/bench_big_text ./build-bench/tessaro
./build-bench/bench/bench_picture_capture ./build-bench/tessaro
./build-bench/bench/bench_move_stall ./build-bench/tessaro
./build-bench/bench/bench_backup_stall ./build-bench/tessaro
./build-bench/bench/bench_transfers
./build-bench/bench/bench_export
./build-bench/bench/bench_legacy_import
./build-bench/bench/bench_search
./build-bench/bench/bench_sync_apply
./build-bench/bench/bench_sync_apply 3 1000 pictures
./build-bench/bench/bench_sync_apply_window ./build-bench/tessaro
./build-bench/bench/bench_sync_apply_window ./build-bench/tessaro 1000 3 pictures
./build-bench/bench/bench_backup
