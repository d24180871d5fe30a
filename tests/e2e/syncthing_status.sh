#!/usr/bin/env bash
# What the sets list's mark is made from, against a real Syncthing: the folder holding a
# chosen one is up to date once scanned, paused while paused, a folder outside every Syncthing
# folder is said to be so, and without a config or with Syncthing gone nothing can be said. The
# config is read where Syncthing keeps it by default and never changed; the key is never shown.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/syncthing_lib.sh"
probe="$1"
E2E_ROOT="$(mktemp -d)"
trap 'st_stop_all; rm -rf "$E2E_ROOT"' EXIT
export HOME="$E2E_ROOT/home" XDG_CONFIG_HOME="$E2E_ROOT/home/.config" XDG_STATE_HOME="$E2E_ROOT/home/.local/state"
mkdir -p "$HOME"

# says <config> <folder> <wanted>: the probe's answer is that one; expect waits for it.
says() { [ "$("$probe" "$1" "$2" 2>>"$E2E_ROOT/probe.log")" = "$3" ]; }
expect() { e2e_wait_for "'$3' for $2" says "$1" "$2" "$3"; }

expect "" "$HOME/Sync/shared" unknown
st_start A "$XDG_CONFIG_HOME/syncthing"
config="$XDG_CONFIG_HOME/syncthing/config.xml"
st_rest A POST /rest/config/folders "{\"id\": \"tessaro\", \"label\": \"tessaro\",
    \"path\": \"$HOME/Sync\", \"type\": \"sendreceive\", \"rescanIntervalS\": 10}" >/dev/null ||
    e2e_fail "Syncthing does not take the folder"
mkdir -p "$HOME/Sync/shared"
before=$(md5sum <"$config")

# The standard place, and the same file named in the settings.
expect "" "$HOME/Sync/shared" up-to-date
expect "$config" "$HOME/Sync/shared" up-to-date
expect "" "$HOME/Documents" outside
[ "$(md5sum <"$config")" = "$before" ] || e2e_fail "the config was changed"
st_pause_folder A tessaro
expect "" "$HOME/Sync/shared" paused
st_resume_folder A tessaro
expect "" "$HOME/Sync/shared" up-to-date
key=$(st_config_value "$XDG_CONFIG_HOME/syncthing" apikey)
! grep -qF "$key" "$E2E_ROOT/probe.log" || e2e_fail "the key was shown"

# A config in the state folder, where later versions keep it, is found as well.
st_stop A
mkdir -p "$XDG_STATE_HOME"
mv "$XDG_CONFIG_HOME/syncthing" "$XDG_STATE_HOME/syncthing"
expect "" "$HOME/Sync/shared" unknown
STNOUPGRADE=1 syncthing serve --home="$XDG_STATE_HOME/syncthing" --no-browser --no-restart \
    >"$E2E_ROOT/syncthing-again.log" 2>&1 &
ST_A_pid=$!
expect "" "$HOME/Sync/shared" up-to-date
