#!/usr/bin/env bash
# Runs a test binary that needs a real Wayland compositor with data control, inside a private
# headless sway session and as its user: wayland_gtest.sh <binary> [arguments...]
source "$(dirname "$0")/wayland_lib.sh"
wl_start "$1"
binary=$(wl_reachable "$1")
shift
wl_as_user "$binary" "$@" || e2e_fail "$(basename "$binary") failed"
