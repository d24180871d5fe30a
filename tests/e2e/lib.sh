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

source "$(dirname "${BASH_SOURCE[0]}")/waits.sh"

# e2e_never_within <seconds> <command...>: watches for something that must not happen: true when
# the command has not succeeded for at least that many seconds (bash counts whole seconds, so a
# second more may pass). No event marks the end of such a window: its length is part of the
# check.
e2e_never_within() {
    local seconds="$1"; shift
    ! e2e_within $((seconds + 1)) "$@"
}

# e2e_wait_for <what> <command...>: retries the command until it succeeds, for up to
# $E2E_WAIT_SECONDS (60 unless set). The bound is only there to end a run that went wrong: it is
# generous, as a loaded machine can take many times as long as a quiet one.
e2e_wait_for() {
    local what="$1"; shift
    e2e_within "${E2E_WAIT_SECONDS:-60}" "$@" || e2e_fail "timed out waiting for $what"
}

# e2e_window <title pattern>: id of the first visible window whose title matches, leaving out the
# progress window of long work: it is titled like the boxes but is no box, and it may vanish
# at any moment.
e2e_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q '"progress"' && continue
        echo "$id"
        return 0
    done
}
e2e_has_window() { [ -n "$(e2e_window "$1")" ]; }
# e2e_wait_window <title pattern>: waits for such a window and prints its id. Assign it to a
# variable (id=$(e2e_wait_window ...)) so that a time-out ends the script; a window id read
# without waiting can be empty, and xdotool then acts on window 0.
e2e_wait_window() {
    local deadline=$((SECONDS + ${E2E_WAIT_SECONDS:-60})) id
    until id=$(e2e_window "$1") && [ -n "$id" ]; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "timed out waiting for the window '$1'"
        sleep 0.1
    done
    echo "$id"
}
# e2e_menus_shown: how many menus of Tessaro's are on screen (a menu bar's menu, a submenu, a
# popup menu): shown windows that the window manager does not frame (override-redirect), other
# than tooltips; a box is framed. The window type alone does not tell: a menu made again after a
# box was shown comes up as a normal window.
e2e_menus_shown() {
    local id count=0
    for id in $(xdotool search --onlyvisible --classname tessaro 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _TOOLTIP && continue
        count=$((count + 1))
    done
    echo "$count"
}
e2e_menus_are() { [ "$(e2e_menus_shown)" = "$1" ]; }
# e2e_wait_menus <count>: waits until that many menus are open. Keys meant for a menu that is
# not open yet would go to the window below it.
e2e_wait_menus() { e2e_wait_for "$1 menus on screen" e2e_menus_are "$1"; }

# e2e_geometry <window>: X, Y, WIDTH, HEIGHT and SCREEN of the window as shell assignments, as
# xdotool reports them under openbox: the client's place plus the frame's left and top edges (1
# and 20 pixels). The offsets into Tessaro's window in these scripts count from there.
e2e_geometry() { xdotool getwindowgeometry --shell "$1"; }

# e2e_selected_lines <window>: the lines among the first ten of the main window's clip list that
# are drawn selected, e.g. "0 2": those mostly in the selection's blue across the first column.
# Lines are 19 pixels high from 43 pixels below the window's top. The drawing is what a person
# sees, and it comes after Tessaro has handled the click that selected them.
e2e_selected_lines() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(e2e_geometry "$1")"
    e2e_grab_screen 380x190+$((X + 125))+$((Y + 43)) |
        convert png:- -fuzz 15% -fill black +opaque '#308CC6' -fill white -opaque '#308CC6' \
            -colorspace gray -scale '1x10!' -threshold 50% -depth 8 gray:- | od -An -tu1 -v |
        awk '{ for (i = 1; i <= NF; i++) { if ($i > 127) { printf "%s%d", sep, n; sep = " " } n++ } }'
}
e2e_lines_selected() { [ "$(e2e_selected_lines "$1")" = "$2" ]; }
# e2e_wait_selected <window> <lines>: waits until exactly these lines ("0 2") are drawn selected.
e2e_wait_selected() { e2e_wait_for "lines '$2' selected" e2e_lines_selected "$1" "$2"; }

# e2e_answer_box <keys...>: presses the keys in Tessaro's message box once it is on screen (a box
# is in the dialog log a moment before it is shown).
e2e_answer_box() {
    local box
    box=$(e2e_wait_window '^Tessaro$')
    xdotool windowactivate --sync "$box" key "$@"
}

# e2e_expect_exit <pid> <code> <what>: waits for the process (a child of this shell, so not in a
# subshell) and fails unless it ended with the code.
e2e_expect_exit() {
    local code=0
    wait "$1" || code=$?
    [ "$code" = "$2" ] || e2e_fail "$3: exit code $code"
}

e2e_screenshot() { import -window root "$E2E_ROOT/$1.png" 2>/dev/null || true; }
# e2e_grab_screen <WxH+X+Y>: that part of the screen as a PNG on standard output.
e2e_grab_screen() { import -window root -crop "$1" png:- 2>/dev/null; }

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

# e2e_tray_icon: waits for Tessaro's icon in the tray host (a shown window of Tessaro's named
# "Tessaro"; call it while no box is up) and prints its id once the host has placed it.
e2e_tray_icon() {
    local icon="" place=""
    find_tray_icon() {
        icon=$(xdotool search --onlyvisible --classname tessaro 2>/dev/null |
            while read -r candidate; do
                [ "$(xdotool getwindowname "$candidate")" = Tessaro ] && echo "$candidate"
            done | head -n 1)
        [ -n "$icon" ]
    }
    # The host may move an icon it has just taken; its place holds once it is settled.
    settled() {
        local now
        sleep 0.4
        now=$(xdotool getwindowgeometry "$icon" 2>/dev/null) || return 1
        [ "$now" = "$place" ] && return 0
        place=$now
        return 1
    }
    e2e_wait_for "the tray icon" find_tray_icon
    e2e_wait_for "the tray icon to settle" settled
    echo "$icon"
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
