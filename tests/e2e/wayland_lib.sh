# Shared helpers of the end-to-end scripts on Wayland: a private headless sway session with
# Xwayland, a session bus of its own and a temporary home, in which Tessaro and the other
# programs (wl-copy, wl-paste, wtype, foot, mousepad) run as a person's would. Source it instead
# of lib.sh and capture_lib.sh (it brings both); call wl_start first.
#
# sway refuses to run as root, and CI runs as root: then the session runs as an unprivileged
# user of its own (tessaro-e2e, made on first use), and every program of the session with it,
# Tessaro too ($TESSARO starts it so). The script itself stays root: it drives X11 windows with
# xdotool through Xwayland and reads and writes the test's files; what must stay the user's
# (the database with its -shm file, the settings) it reads or changes as the user.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/capture_lib.sh"

WL_USER="tessaro-e2e"
[ "$(id -u)" -eq 0 ] || WL_USER="$(id -un)"
WL_PIDS=()

# wl_user_ready: the session's user exists (made here when missing). Two runs may make it at
# the same moment: the loser of that race finds it made.
wl_user_ready() {
    [ "$(id -u)" -ne 0 ] && return 0
    id -u "$WL_USER" >/dev/null 2>&1 && return 0
    useradd --system --user-group --no-create-home --home-dir /nonexistent \
        --shell /usr/sbin/nologin "$WL_USER" 2>/dev/null || id -u "$WL_USER" >/dev/null 2>&1 ||
        e2e_fail "cannot make the user $WL_USER"
}

# wl_own <paths...>: the session's user owns these files and folders (recursively).
wl_own() {
    [ "$(id -u)" -ne 0 ] && return 0
    chown -R "$WL_USER:$WL_USER" "$@"
}

# wl_as_user <command...>: runs the command as the session's user, in the session's
# environment only (nothing of the script's own leaks in but sanitizer options), from its home.
# With WL_EXEC=exec the command replaces the calling shell.
wl_as_user() {
    local -a env=(
        HOME="$WL_HOME" USER="$WL_USER" LOGNAME="$WL_USER" PATH="$WL_PATH" LANG=C.UTF-8
        XDG_RUNTIME_DIR="$WL_RUNTIME" XDG_DATA_HOME="$WL_HOME/.local/share"
        XDG_CONFIG_HOME="$WL_HOME/.config" XDG_CACHE_HOME="$WL_HOME/.cache"
        TMPDIR="$WL_TMP" TESSARO_DIALOG_LOG="$E2E_ROOT/dialogs.log"
        DBUS_SESSION_BUS_ADDRESS="unix:path=$WL_RUNTIME/bus"
        XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway
    )
    [ -n "${WAYLAND_DISPLAY_OF_SESSION:-}" ] && env+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY_OF_SESSION")
    [ -n "${DISPLAY_OF_SESSION:-}" ] && env+=(DISPLAY="$DISPLAY_OF_SESSION")
    [ -n "${SWAYSOCK_OF_SESSION:-}" ] && env+=(SWAYSOCK="$SWAYSOCK_OF_SESSION")
    local name
    for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS TSAN_OPTIONS; do
        [ -n "${!name:-}" ] && env+=("$name=${!name}")
    done
    local -a as=()
    [ "$(id -u)" -eq 0 ] && as=(setpriv --reuid="$WL_USER" --regid="$WL_USER" --clear-groups)
    ${WL_EXEC:-} "${as[@]}" env -i -C "$WL_HOME" "${env[@]}" "$@"
}

# wl_spawn <log name> <command...>: starts the command as the session's user in the background,
# its output in $E2E_ROOT/<log name>.log; its PID (setpriv and env hand over by exec) in $!
# and $WL_PID. It ends with the session at the latest.
wl_spawn() {
    local log="$1"; shift
    wl_as_user "$@" >>"$E2E_ROOT/$log.log" 2>&1 &
    WL_PID=$!
    WL_PIDS+=("$WL_PID")
}

# wl_start <tessaro>: the session: a home owned by the session's user, its own runtime folder
# (0700), a session bus, then sway on one headless output with Xwayland started at once. Waits
# for the Wayland socket, sway's IPC and the X server. $TESSARO becomes a command that starts
# the program as the session's user, so lib.sh's and capture_lib.sh's starts work unchanged.
wl_start() {
    local program
    program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    wl_user_ready
    E2E_ROOT="$(mktemp -d)"
    # A test ended by a signal (ctest's time-out, Ctrl+C) leaves no session behind either.
    trap wl_stop EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT
    # The user's folders, the session's sockets, and what it writes for the script (logs, the
    # session's environment) all lie below E2E_ROOT; the script reads and writes there as root.
    chmod 755 "$E2E_ROOT"
    WL_HOME="$E2E_ROOT/home" WL_RUNTIME="$E2E_ROOT/runtime" WL_TMP="$E2E_ROOT/tmp"
    mkdir -p "$WL_HOME/.local/share" "$WL_HOME/.config" "$WL_RUNTIME" "$WL_TMP" "$E2E_ROOT/root"
    chmod 700 "$WL_RUNTIME"
    wl_own "$E2E_ROOT"
    chown root: "$E2E_ROOT/root" 2>/dev/null || true
    # The script's own programs (ImageMagick, sqlite3, xdotool) keep their files out of the
    # user's home, where a root-owned folder would stop the user's programs.
    export HOME="$E2E_ROOT/root" TMPDIR="$E2E_ROOT/root"
    export XDG_DATA_HOME="$WL_HOME/.local/share" XDG_CONFIG_HOME="$WL_HOME/.config"
    unset XDG_RUNTIME_DIR WAYLAND_DISPLAY DISPLAY SWAYSOCK QT_QPA_PLATFORM
    DATA="$XDG_DATA_HOME/Orvanta/Tessaro"
    WL_PATH="/usr/local/bin:/usr/bin:/bin"
    # Xwayland puts its socket there; a fresh machine that never ran an X server lacks it.
    mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix 2>/dev/null || true

    wl_spawn dbus dbus-daemon --session --nofork --nosyslog --address="unix:path=$WL_RUNTIME/bus"
    WL_DBUS=$WL_PID
    e2e_wait_for "the session bus" test -S "$WL_RUNTIME/bus"

    # Tessaro's windows float at the size they ask for, as on a stacking desktop: tiling would
    # resize them as other windows come and go. Windows move focus only when told (swaymsg,
    # or a program asking to be activated), never by where the pointer happens to be. sway writes
    # the environment it gives its programs once it runs them: WAYLAND_DISPLAY, DISPLAY and
    # SWAYSOCK of this session.
    cat >"$E2E_ROOT/sway.config" <<CONFIG
output HEADLESS-1 resolution 1280x1024 position 0 0
xwayland force
focus_follows_mouse no
focus_on_window_activation focus
for_window [class="(?i)tessaro"] floating enable
exec env >$E2E_ROOT/session.env.part && mv $E2E_ROOT/session.env.part $E2E_ROOT/session.env
CONFIG
    wl_as_user env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_HEADLESS_OUTPUTS=1 sway --config "$E2E_ROOT/sway.config" >>"$E2E_ROOT/sway.log" 2>&1 &
    WL_SWAY=$!
    WL_PIDS+=("$WL_SWAY")
    e2e_wait_for "sway to run its programs" test -s "$E2E_ROOT/session.env"
    WAYLAND_DISPLAY_OF_SESSION=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$E2E_ROOT/session.env")
    DISPLAY_OF_SESSION=$(sed -n 's/^DISPLAY=//p' "$E2E_ROOT/session.env")
    SWAYSOCK_OF_SESSION=$(sed -n 's/^SWAYSOCK=//p' "$E2E_ROOT/session.env")
    [ -n "$WAYLAND_DISPLAY_OF_SESSION" ] && [ -n "$DISPLAY_OF_SESSION" ] &&
        [ -n "$SWAYSOCK_OF_SESSION" ] || e2e_fail "sway's environment lacks the display: $(
            grep -E '^(WAYLAND_DISPLAY|DISPLAY|SWAYSOCK)=' "$E2E_ROOT/session.env")"
    e2e_wait_for "the Wayland socket" test -S "$WL_RUNTIME/$WAYLAND_DISPLAY_OF_SESSION"
    e2e_wait_for "sway's IPC" wl_as_user swaymsg -t get_version
    # The script's X11 tools (xdotool, xprop, xclip) talk to Xwayland, which admits only its
    # own user: the user lets the script's user in, once the server answers.
    e2e_wait_for "Xwayland" wl_as_user xhost "+si:localuser:$(id -un)"
    export DISPLAY="$DISPLAY_OF_SESSION"
    e2e_wait_for "Xwayland to admit the script" xdpyinfo

    # Tessaro runs with its sound module, which it loads from beside itself.
    program=$(wl_reachable "$program" "$(dirname "$program")"/libtessaro_*.so)
    TESSARO="$E2E_ROOT/tessaro-as-user"
    # A command that runs Tessaro as the session's user; it hands over to Tessaro by exec, so
    # the PID the script gets is Tessaro's.
    {
        echo '#!/usr/bin/env bash'
        declare -p WL_USER WL_HOME WL_RUNTIME WL_TMP WL_PATH E2E_ROOT WAYLAND_DISPLAY_OF_SESSION \
            DISPLAY_OF_SESSION SWAYSOCK_OF_SESSION
        declare -f wl_as_user
        echo "WL_EXEC=exec wl_as_user '$program' \"\$@\""
    } >"$TESSARO"
    chmod 755 "$TESSARO"
}

# wl_reachable <program> [files beside it...]: the path at which the session's user can run the
# program: its own, or, when the user cannot reach the build (a clone in root's home), a copy in
# the run's folder, with the files that go beside it.
wl_reachable() {
    if wl_as_user test -x "$1"; then
        echo "$1"
        return
    fi
    mkdir -p "$E2E_ROOT/program"
    cp "$@" "$E2E_ROOT/program/" 2>/dev/null || cp "$1" "$E2E_ROOT/program/"
    chmod -R a+rX "$E2E_ROOT/program"
    echo "$E2E_ROOT/program/$(basename "$1")"
}

# wl_stop: ends every program of the session: the ones started here by their PIDs, then any
# the session started itself (wl-copy's background server, programs sway or the bus ran),
# found by this session's runtime folder in their environment, so another run's are left alone.
# Whatever has not ended on SIGTERM within the bound is killed.
wl_stop() {
    [ -n "${E2E_KEEP:-}" ] && echo "kept $E2E_ROOT"
    local pid
    for pid in "${WL_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wl_signal_session TERM
    e2e_within 10 wl_session_ended || wl_signal_session KILL
    wait 2>/dev/null || true
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_ROOT"
}
# wl_session_pids: the processes of the session's user that run in this session.
wl_session_pids() {
    [ -n "${WL_RUNTIME:-}" ] || return 0
    local pid
    for pid in $(pgrep -u "$(id -u "$WL_USER")" 2>/dev/null); do
        [ "$pid" = $$ ] && continue
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null |
            grep -qxF "XDG_RUNTIME_DIR=$WL_RUNTIME" && echo "$pid"
    done
    return 0
}
wl_signal_session() {
    local pid
    for pid in $(wl_session_pids); do
        kill "-$1" "$pid" 2>/dev/null || true
    done
}
wl_session_ended() { [ -z "$(wl_session_pids)" ]; }

# wl_tree: sway's tree of outputs, workspaces and windows, as JSON.
wl_tree() { wl_as_user swaymsg -r -t get_tree; }

# wl_window_json <jq condition>: the first window of sway's tree that meets the condition
# (e.g. '.app_id == "foot"'), as JSON; nothing when there is none.
wl_window_json() {
    wl_tree | jq -c "[.. | objects | select(has(\"pid\") and (.type == \"con\" or
        .type == \"floating_con\")) | select($1)] | first // empty"
}
wl_has_window() { [ -n "$(wl_window_json "$1")" ]; }
# wl_wait_window <jq condition>: waits until sway manages such a window.
wl_wait_window() { e2e_wait_for "a window with $1" wl_has_window "$1"; }
wl_is_focused() { wl_has_window "($1) and .focused"; }
# wl_focus <sway criteria> <jq condition>: gives the window the focus, as a person clicking it
# would, and waits until sway has given it.
wl_focus() {
    wl_as_user swaymsg "$1 focus" >/dev/null || e2e_fail "sway cannot focus $1"
    e2e_wait_for "the focus on $1" wl_is_focused "$2"
}
# wl_focused_title: the title of the window that has the focus.
wl_focused_title() { wl_tree | jq -r '.. | objects | select(.focused == true) | .name'; }

# wl_type <wtype arguments...>: types on the focused window through a virtual keyboard, as a
# US keyboard would. Debian's wtype (0.4) makes a new keyboard with a keymap of its own for each
# call, the keys it uses at codes 1, 2, 3... in the order of their first use. GTK 3 matches its
# shortcuts (Ctrl+V, Ctrl+S) by key code against the codes it looked up once, so a key at
# another code in a later call misses them: every call first releases the keys of a US keyboard
# in the order of their codes, and each key then sits at its usual code in every call (the
# releases change nothing). Key events sent in the first moments of a new keyboard are lost now
# and then (2 of 30 Ctrl+V presses in a native editor), and nothing tells when it is ready: the
# keys wait 300 ms, after which none was lost in 60 presses on a loaded machine.
WL_US_KEYS=(Escape 1 2 3 4 5 6 7 8 9 0 minus equal BackSpace Tab q w e r t y u i o p
    bracketleft bracketright Return Control_L a s d f g h j k l semicolon apostrophe grave
    Shift_L backslash z x c v b n m comma period slash Shift_R KP_Multiply Alt_L space)
wl_type() {
    local -a keys=()
    local key
    for key in "${WL_US_KEYS[@]}"; do keys+=(-p "$key"); done
    wl_as_user wtype "${keys[@]}" -s 300 "$@"
}
# wl_ctrl <key>: Ctrl and the key, pressed and released.
wl_ctrl() { wl_type -M ctrl -k "$1" -m ctrl; }
# wl_paste [wl-paste options...]: what a Wayland program reads from the clipboard now.
wl_paste() { wl_as_user wl-paste --no-newline "$@" 2>/dev/null; }
# wl_paste_is <text> [wl-paste options...]: the clipboard gives exactly this text.
wl_paste_is() {
    local want="$1"; shift
    [ "$(wl_paste "$@")" = "$want" ]
}
# wl_types: the types the clipboard offers now (asking reads no content).
wl_types() { wl_as_user wl-paste --list-types 2>/dev/null; }

# The screen as sway shows it: the X root window of rootless Xwayland holds no picture. X11
# windows sit on the screen at their X coordinates.
e2e_screenshot() { wl_as_user grim "$E2E_ROOT/$1.png" 2>>"$E2E_ROOT/grim.log" || true; }
e2e_grab_screen() {
    local size="${1%%+*}" place="${1#*+}"
    wl_as_user grim -g "${place%+*},${place#*+} ${size%x*}x${size#*x}" - 2>>"$E2E_ROOT/grim.log"
}
# sway does not frame X11 windows: xdotool reports the client's own place, to which the frame
# edges that the offsets count with are added.
e2e_geometry() {
    xdotool getwindowgeometry --shell "$1" |
        awk -F= '$1 == "X" { $2 += 1 } $1 == "Y" { $2 += 20 } { print $1 "=" $2 }'
}

# The database as the session's user reads it: a read may make its -shm file, which must stay
# the user's for Tessaro's next start.
capture_query() { wl_as_user sqlite3 "$DATA/qvclips.db" "$1"; }

# wl_settings <key=value...>: capture_settings's first start and changed keys; its sed writes
# new files as root, which the user must own again.
wl_settings() {
    capture_settings "$@"
    wl_own "$DATA"
}

# wl_terminal <title>: a native terminal (foot) with that title running a shell, once sway
# manages its window; its PID in $WL_PID.
wl_terminal() {
    wl_spawn foot foot --title "$1" sh
    wl_wait_window ".app_id == \"foot\" and .name == \"$1\""
}

# wl_editor <file>: the text editor Mousepad on Wayland (not through Xwayland) with the file,
# made empty and the user's, once sway manages its window; its PID in $WL_PID.
wl_editor() {
    : >"$1"
    wl_own "$1"
    wl_spawn mousepad env GDK_BACKEND=wayland mousepad "$1"
    wl_wait_window '.app_id == "mousepad"'
}
# wl_editor_saved: the editor's title has no "*": what it shows is saved.
wl_editor_saved() { wl_has_window '.app_id == "mousepad" and (.name | startswith("*") | not)'; }
wl_editor_changed() { wl_has_window '.app_id == "mousepad" and (.name | startswith("*"))'; }

# wl_browser <page file> <title>: Chromium on Wayland (not through Xwayland) showing the page,
# once its window has that title (pages set it when ready); its PID in $WL_PID.
wl_browser() {
    local browser
    browser=$(command -v chromium) ||
        e2e_fail "chromium is not installed (scripts/install-deps.sh --tests)"
    wl_spawn chromium "$browser" --ozone-platform=wayland --no-sandbox --no-first-run \
        --disable-gpu --password-store=basic --user-data-dir="$WL_HOME/chromium" "file://$1"
    wl_wait_window ".app_id == \"chromium\" and .name == \"$2 - Chromium\""
}
