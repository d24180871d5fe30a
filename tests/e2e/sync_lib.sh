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
    (dev_env "$1"; exec openbox --startup "touch $root/wm-ready" >/dev/null 2>&1) &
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

# dev_first_run <A|B>: the device's first start makes its data folder, database and settings.
dev_first_run() { dev "$1" e2e_first_run; }

# dev_setting <A|B> <key> <value>: the key of the device's settings file (CR LF lines) gets
# the value, added at the end when the file has no such key; for a start still to come.
dev_setting() {
    local file="$E2E_ROOT/$1/home/.local/share/Orvanta/Tessaro/tessaro.ini"
    if grep -q "^$2 = " "$file"; then
        sed -i "s|^$2 = .*\r\$|$2 = $3\r|" "$file"
    else
        printf '%s = %s\r\n' "$2" "$3" >>"$file"
    fi
}

# dev_start <A|B> [arriving]: starts the device's Tessaro (its PID in $SYNC_TESSARO_A / _B) and
# waits until its window is drawn with line 0 of its list selected; the window's id and place
# are in $SYNC_WINDOW_A / _B. With "arriving", clips of the other device may come in while it
# starts, and the clip chosen at the start keeps its selection as it moves down: any one
# selected line will do.
dev_start() {
    (dev_env "$1"; exec "$TESSARO") >>"$E2E_ROOT/tessaro-$1.log" 2>&1 &
    printf -v "SYNC_TESSARO_$1" '%s' "$!"
    local window
    window=$(dev "$1" e2e_wait_window 'Clipboard Assistant')
    if [ "${2:-}" = arriving ]; then
        dev "$1" e2e_wait_for "one line selected" one_line_selected "$window"
    else
        dev "$1" e2e_wait_selected "$window" 0
    fi
    printf -v "SYNC_WINDOW_$1" '%s' "$window"
}
one_line_selected() { [[ "$(e2e_selected_lines "$1")" =~ ^[0-9]+$ ]]; }

# dev_stop <A|B>: ends the device's Tessaro normally and waits for it.
dev_stop() {
    local pid="SYNC_TESSARO_$1"
    kill -TERM "${!pid}"
    e2e_expect_exit "${!pid}" 0 "$1's Tessaro did not end with 0"
    printf -v "SYNC_TESSARO_$1" '%s' ""
}

# dev_click <A|B> <x> <y> [button] [clicks]: a click into the device's main window, brought to
# the front first (client area offsets, as in the other scripts).
dev_click() {
    local window="SYNC_WINDOW_$1"
    dev "$1" sh -c "xdotool windowactivate --sync ${!window}
        eval \"\$(xdotool getwindowgeometry --shell ${!window})\"
        xdotool mousemove \$((X + $2)) \$((Y + $3)) click --repeat ${5:-1} --delay 80 ${4:-1}"
}

# dev_pixel <A|B> <x> <y>: the colour (RRGGBB) at a point of the device's main window.
dev_pixel() {
    local window="SYNC_WINDOW_$1"
    dev "$1" sh -c "eval \"\$(xdotool getwindowgeometry --shell ${!window})\"
        import -window root -crop 1x1+\$((X + $2))+\$((Y + $3)) png:- 2>/dev/null |
            convert png:- -depth 8 txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'"
}
