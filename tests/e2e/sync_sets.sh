#!/usr/bin/env bash
# A set synchronised between two devices through two real Syncthings on this machine.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/syncthing_lib.sh"
source "$(dirname "$0")/sync_lib.sh"
sync_start "$1"

# The engine under the program: a file written on A is replicated to B.
printf 'plain file' >"$SYNC_A/probe.txt"
e2e_wait_for "the plain file on B" sh -c "[ \"\$(cat '$SYNC_B/probe.txt' 2>/dev/null)\" = 'plain file' ]"
