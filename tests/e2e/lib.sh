# Shared helpers of the end-to-end scripts: a private Xvfb display with a window manager, a
# temporary home for every XDG folder, and small waits. Source it; call e2e_start first.
set -euo pipefail

e2e_fail() {
    echo "FAIL: $*" >&2
    for log in "$E2E_ROOT"/*.log; do
        [ -s "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
}

e2e_start() {
    TESSARO="$1"
    E2E_ROOT="$(mktemp -d)"
    export HOME="$E2E_ROOT/home" XDG_DATA_HOME="$E2E_ROOT/home/.local/share"
    export XDG_CONFIG_HOME="$E2E_ROOT/home/.config" XDG_RUNTIME_DIR="$E2E_ROOT/runtime"
    export TMPDIR="$E2E_ROOT/tmp" TESSARO_DIALOG_LOG="$E2E_ROOT/dialogs.log"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
    DATA="$XDG_DATA_HOME/Orvanta/Tessaro"
    # Xvfb picks a free display itself and writes its number to descriptor 3.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp \
        3>"$E2E_ROOT/display" >"$E2E_ROOT/xvfb.log" 2>&1 &
    E2E_XVFB=$!
    e2e_wait_for "a display number" test -s "$E2E_ROOT/display"
    export DISPLAY=":$(head -n 1 "$E2E_ROOT/display")"
    trap e2e_stop EXIT
    e2e_wait_for "the X server" xdpyinfo
    # openbox runs its start-up command once it manages windows; earlier windows can be lost.
    openbox --startup "touch $E2E_ROOT/wm-ready" >/dev/null 2>&1 &
    E2E_WM=$!
    e2e_wait_for "the window manager" test -e "$E2E_ROOT/wm-ready"
}

e2e_stop() {
    [ -n "${E2E_KEEP:-}" ] && echo "kept $E2E_ROOT"
    pkill -P $$ tessaro 2>/dev/null || true
    kill "${E2E_WM:-}" "${E2E_XVFB:-}" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_ROOT"
}

# e2e_wait_for <what> <command...>: retries the command for up to 20 s.
e2e_wait_for() {
    local what="$1"; shift
    for _ in $(seq 200); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    e2e_fail "timed out waiting for $what"
}

# e2e_window <title part>: id of the first visible window whose title contains the text.
e2e_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
e2e_has_window() { [ -n "$(e2e_window "$1")" ]; }
# e2e_answer_box <keys...>: presses the keys in Tessaro's message box once it is on screen (a box
# is in the dialog log a moment before it is shown).
e2e_answer_box() {
    e2e_wait_for "the message box" e2e_has_window '^Tessaro$'
    xdotool windowactivate --sync "$(e2e_window '^Tessaro$')" key "$@"
}

# e2e_expect_exit <pid> <code> <what>: waits for the process (a child of this shell, so not in a
# subshell) and fails unless it ended with the code.
e2e_expect_exit() {
    local code=0
    wait "$1" || code=$?
    [ "$code" = "$2" ] || e2e_fail "$3: exit code $code"
}

e2e_screenshot() { import -window root "$E2E_ROOT/$1.png" 2>/dev/null || true; }

# e2e_first_run: a first start makes the data folder, database and settings, then ends; clips
# can go into the database behind its back before the next start.
e2e_first_run() {
    "$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
    local first=$!
    e2e_wait_for "the main window" e2e_has_window 'Clipboard Assistant'
    e2e_wait_for "the database" test -s "$DATA/qvclips.db"
    kill -TERM $first
    e2e_expect_exit $first 0 "first start did not end with 0"
}

# e2e_tray_host: a tray host at the bottom right of the screen, ready for icons.
e2e_tray_host() {
    trayer --edge bottom --align right --widthtype pixel --width 64 --heighttype pixel \
        --height 32 >>"$E2E_ROOT/trayer.log" 2>&1 &
    e2e_wait_for "the tray host" xdotool search --class trayer
}

# e2e_stand_in_opener: the desktop's opener (xdg-open, which Qt's desktop services call) is a
# stand-in that writes each address it is given to $E2E_ROOT/opened, one per line.
e2e_stand_in_opener() {
    mkdir -p "$E2E_ROOT/bin"
    cat >"$E2E_ROOT/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >>"$E2E_ROOT/opened"
SCRIPT
    chmod +x "$E2E_ROOT/bin/xdg-open"
    export PATH="$E2E_ROOT/bin:$PATH"
}
