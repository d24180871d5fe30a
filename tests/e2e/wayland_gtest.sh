#!/usr/bin/env bash
# Runs a test binary that needs a real Wayland compositor with data control, inside a private
# headless sway session and as its user: wayland_gtest.sh <binary> [arguments...]
source "$(dirname "$0")/wayland_lib.sh"
wl_start "$1"
wl_as_user "$@" || e2e_fail "$(basename "$1") failed"
