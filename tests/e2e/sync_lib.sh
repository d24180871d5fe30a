# Two devices on one machine for the synchronisation scripts: A and B, each with a home of its
# own (every XDG folder, Tessaro's data folder), an Xvfb display with a window manager, and a
# private Syncthing whose home is the standard ~/.config/syncthing of that device, so Tessaro
# finds its config where it looks by default. Source it after lib.sh and syncthing_lib.sh; call
# sync_start first. `dev A <command...>` runs a command as device A (its HOME, DISPLAY, ...).

sync_stop() {
    [ -n "${E2E_KEEP:-}" ] && echo "kept $E2E_ROOT"
    local pid
    for pid in "${SYNC_TESSARO_A:-}" "${SYNC_TESSARO_B:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    st_stop_all
    kill "${SYNC_SERVERS[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_ROOT"
}

# dev_env <A|B>: the variables of the device in this shell.
dev_env() {
    local root="$E2E_ROOT/$1"
    export HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share"
    export XDG_CONFIG_HOME="$root/home/.config" XDG_RUNTIME_DIR="$root/runtime"
    export TMPDIR="$root/tmp" TESSARO_DIALOG_LOG="$root/dialogs.log"
    export DISPLAY="$(cat "$root/display-name" 2>/dev/null)"
    DATA="$XDG_DATA_HOME/Orvanta/Tessaro"
}
# dev <A|B> <command...>: the command in a subshell with the device's variables.
dev() { (dev_env "$1"; shift; "$@"); }

# dev_display <A|B>: the device's Xvfb display with openbox, ready for windows.
dev_display() {
    local root="$E2E_ROOT/$1"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp \
        3>"$root/display" >"$root/xvfb.log" 2>&1 &
    SYNC_SERVERS+=($!)
    e2e_wait_for "$1's display number" test -s "$root/display"
    echo ":$(head -n 1 "$root/display")" >"$root/display-name"
    dev "$1" e2e_wait_for "$1's X server" xdpyinfo
    (dev_env "$1"; openbox --startup "touch $root/wm-ready" >/dev/null 2>&1) &
    SYNC_SERVERS+=($!)
    e2e_wait_for "$1's window manager" test -e "$root/wm-ready"
}

# sync_start <tessaro>: both devices with their displays and Syncthings, introduced to each
# other and connected, sharing the folder "tessaro" ($SYNC_A and $SYNC_B: its path on each).
sync_start() {
    TESSARO="$1"
    E2E_ROOT="$(mktemp -d)"
    SYNC_SERVERS=()
    trap sync_stop EXIT
    unset QT_QPA_PLATFORM
    local device
    for device in A B; do
        mkdir -p "$E2E_ROOT/$device/home" "$E2E_ROOT/$device/runtime" "$E2E_ROOT/$device/tmp"
        chmod 700 "$E2E_ROOT/$device/runtime"
        dev_display "$device"
        st_start "$device" "$E2E_ROOT/$device/home/.config/syncthing"
    done
    SYNC_A="$E2E_ROOT/A/home/Sync"
    SYNC_B="$E2E_ROOT/B/home/Sync"
    st_introduce A B
    e2e_wait_for "A and B connected" st_connected A B
    st_share tessaro A "$SYNC_A" B "$SYNC_B"
    e2e_wait_for "the folder on A" st_folder_is A tessaro idle
    e2e_wait_for "the folder on B" st_folder_is B tessaro idle
}

# dev_query <A|B> <sql>: the answer of the device's clip database, as committed so far.
dev_query() { sqlite3 "$E2E_ROOT/$1/home/.local/share/Orvanta/Tessaro/qvclips.db" "$2"; }
# dev_answers <A|B> <wanted> <sql>: the database answers the query with the text.
dev_answers() { [ "$(dev_query "$1" "$3" 2>/dev/null | tr -d '\r')" = "$2" ]; }
# dev_expect <what> <A|B> <wanted> <sql>: waits until it does.
dev_expect() {
    e2e_within "${E2E_WAIT_SECONDS:-60}" dev_answers "$2" "$3" "$4" ||
        e2e_fail "$1: wanted '$3', got '$(dev_query "$2" "$4")'"
}
