#!/bin/bash
# Runs a test binary that needs a real X server under its own Xvfb and window manager:
#   x11_gtest.sh <binary> [arguments...]
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
"$@" || e2e_fail "$(basename "$1") failed"
