# Helpers of the clipboard capture scripts, on top of lib.sh: other programs that copy, the
# clips stored so far, and settings preset before a start. Source it after lib.sh.
#
# The clip database commits through its write-ahead log, so reading it while Tessaro runs never
# blocks Tessaro's next insert, and a read sees every clip committed so far.

# capture_init <tessaro>: the clipboard_owner helper built beside the e2e scripts.
capture_init() {
    CLIPBOARD_OWNER="$(cd "$(dirname "$1")" && pwd)/tests/e2e/clipboard_owner"
    [ -x "$CLIPBOARD_OWNER" ] || e2e_fail "clipboard_owner is not built: $CLIPBOARD_OWNER"
    SHOT_FOLDER="$(cd "$(dirname "$1")" && pwd)/Testing"
    COPIES=0
}

# capture_helper <variable> <name>: sets the variable to the path of a helper program built beside
# the e2e scripts (rtf_dump, hotkey_holder); fails when it is not built. After capture_init.
capture_helper() {
    printf -v "$1" '%s' "$(dirname "$CLIPBOARD_OWNER")/$2"
    [ -x "${!1}" ] || e2e_fail "$2 is not built: ${!1}"
}

# capture_file <name> <bytes>: a file with exactly these bytes (printf format).
capture_file() {
    printf "$2" >"$E2E_ROOT/$1"
    echo "$E2E_ROOT/$1"
}

# capture_copy <program> <options...> TARGET=FILE...: another program takes the clipboard;
# returns once it owns it. Its output goes to $E2E_ROOT/copy<N>.out, N in $COPIES.
capture_copy() {
    local program="$1"; shift
    COPIES=$((COPIES + 1))
    COPY_OUT="$E2E_ROOT/copy$COPIES.out"
    "$program" "$@" >"$COPY_OUT" 2>>"$E2E_ROOT/copies.log" &
    COPY_PID=$!
    e2e_wait_for "copy $COPIES to own the clipboard" grep -q '^owner ' "$COPY_OUT"
}

# capture_copy_text <text> [options...]: copies the text as UTF8_STRING from clipboard_owner
# (options: --title, --active, ...) and waits until Tessaro has read it.
capture_copy_text() {
    local text="$1"; shift
    capture_copy "$CLIPBOARD_OWNER" "$@" UTF8_STRING="$(capture_file "text$((COPIES + 1))" "$text")"
    capture_wait_served 1
}

# capture_wait_served <count>: waits until the last copy has handed over its text that often.
capture_wait_served() {
    e2e_wait_for "Tessaro to read copy $COPIES ($1 times)" \
        sh -c "[ \$(grep -c '^served UTF8_STRING' '$COPY_OUT') -ge $1 ]"
}

# capture_query <sql>: the answer of the clip database, as committed so far.
capture_query() { sqlite3 "$DATA/qvclips.db" "$1"; }

# capture_expect <what> <wanted> <sql>: waits until the database answers the query with the text
# (line ends without their CR).
capture_expect() {
    local got=""
    answers() {
        got=$(capture_query "$1" | tr -d '\r')
        [ "$got" = "$2" ]
    }
    e2e_within "${E2E_WAIT_SECONDS:-60}" answers "$3" "$2" || e2e_fail "$1: wanted '$2', got '$got'"
}

# capture_wait_clips <count>: waits until the database holds that many clips.
capture_wait_clips() {
    holds() { [ "$(capture_query 'select count(*) from cTbl' 2>/dev/null)" = "$1" ]; }
    e2e_within "${E2E_WAIT_SECONDS:-60}" holds "$1" || e2e_fail "expected $1 clips, the texts are:
$(capture_query 'select cText from cTbl order by cKey')"
}

# capture_start: starts Tessaro (its PID in $tessaro and $TESSARO_PID, a child of this shell
# for e2e_expect_exit) and waits until its window is shown and its first start has stored the
# welcome clip, and until it watches the clipboard (capture_running).
capture_start() {
    "$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
    tessaro=$!
    TESSARO_PID=$tessaro
    local shown
    shown=$(e2e_wait_window 'Clipboard Assistant')
    capture_running "$shown"
    capture_wait_clips 1
}

# capture_running <window>: the main window's list is drawn with line 0 selected. Drawing is the
# event loop's work, and Tessaro starts watching the clipboard and the keys before that loop
# runs: a copy made once the window is merely shown could come before.
capture_running() { e2e_wait_selected "$1" 0; }

# capture_stop <pid>: ends Tessaro normally, so the database can be read as it stays.
capture_stop() {
    kill -TERM "$1"
    e2e_expect_exit "$1" 0 "SIGTERM did not end Tessaro with 0"
}

# capture_settings <key=value...>: a first start writes the settings file at its end; the keys
# are then changed in it (CR LF lines "key = value"), ready for the next start.
capture_settings() {
    "$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
    local first=$!
    e2e_wait_for "the main window" e2e_has_window 'Clipboard Assistant'
    capture_stop $first
    local pair
    for pair in "$@"; do
        grep -q "^${pair%%=*} = " "$DATA/tessaro.ini" || e2e_fail "no key ${pair%%=*}"
        sed -i "s|^${pair%%=*} = .*\r\$|${pair%%=*} = ${pair#*=}\r|" "$DATA/tessaro.ini"
    done
}

# capture_screenshot <name>: the screen, also kept in the build folder's Testing/.
capture_screenshot() {
    e2e_screenshot "$1"
    mkdir -p "$SHOT_FOLDER"
    cp "$E2E_ROOT/$1.png" "$SHOT_FOLDER/e2e_$1.png" 2>/dev/null || true
}

# capture_store_clip <text> [rtf]: a clip of the main set (source "Writer"), stored behind
# Tessaro's back while it is not running; with rich text when given.
capture_store_clip() {
    local flag=N body=' '
    [ -n "${2:-}" ] && flag=Y body="$2"
    capture_query "insert into cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText,
        cRTF, cHTML) values ('2026-12-15  10:00:00', 'qv_clips', '$flag', 'N', 'N', 'Writer', ' ',
        '$1', '$body', ' ')"
}

# capture_start_window: starts Tessaro on what is stored (its PID in $tessaro and $TESSARO_PID),
# waits for its main window, brings it to the front and reads its place into $window, $X, $Y.
capture_start_window() {
    "$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
    tessaro=$!
    TESSARO_PID=$tessaro
    window=$(e2e_wait_window 'Clipboard Assistant')
    capture_running "$window"
    xdotool windowactivate --sync "$window"
    eval "$(e2e_geometry "$window")"
}

# capture_click <x> <y> [clicks]: clicks a place of the main window; the menu bar lies 20 pixels
# above Y, clip list lines are 19 pixels high from 52.
capture_click() {
    xdotool mousemove $((X + $1)) $((Y + $2)) click --repeat "${3:-1}" --delay 80 1
}

# capture_menu <x>: opens the menu bar's menu whose title is at x (the bar lies 20 pixels above
# Y) and waits until it is shown. A menu still closing from the last choice would pass for the
# new one, so it waits for no menu to be open first.
capture_menu() {
    e2e_wait_menus 0
    capture_click "$1" -12
    e2e_wait_menus 1
}
# capture_submenu: Right opens the submenu of the item reached; waits until it is shown.
capture_submenu() {
    xdotool key Right
    e2e_wait_menus 2
}

# capture_file_item <y>: the File menu's item at that height of a window started with
# capture_start_window.
capture_file_item() {
    xdotool windowactivate --sync "$window"
    capture_menu 20
    capture_click 88 "$1"
}

# capture_pixel <x> <y>: the colour (RRGGBB) at a point of the main window, from the screen as
# it is now.
capture_pixel() {
    e2e_grab_screen 1x1+$((X + $1))+$((Y + $2)) | convert png:- -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'
}

# capture_list_paste_on / capture_list_paste_off: the "List Paste" button of the main window is
# drawn light cyan while list paste is on, cyan while it is off.
capture_list_paste_on() { [ "$(capture_pixel 6 242)" = E0FFFF ]; }
capture_list_paste_off() { [ "$(capture_pixel 6 242)" = 75ECFD ]; }

# capture_lines_clicked <lines...>: waits until exactly these clip list lines are drawn selected
# (Tessaro has the clicks), then lets Tessaro's single-click wait pass: it takes a click on a
# line as a single one, and shows that line's clip, only once a second click can no longer make
# it a double-click (two thirds of the double-click time: 267 of 400 ms here). Nothing on screen
# marks that moment when the clip looks like the one shown before, so the wait is Tessaro's own
# timing, not an event; it also keeps the next click on the line from making a double-click.
capture_lines_clicked() {
    e2e_wait_selected "$window" "$(printf '%s\n' "$@" | sort -n | paste -sd' ')"
    sleep 0.5
}

# capture_choose_file <title part> <path>: types the path into the file requester with that
# title.
capture_choose_file() {
    local requester
    requester=$(e2e_wait_window "$1")
    xdotool windowactivate --sync "$requester"
    xdotool key ctrl+a
    xdotool type --delay 10 "$2"
    xdotool key Return
    e2e_wait_for "the requester to close" sh -c "! xdotool search --onlyvisible --name '$1'"
}

# capture_answer <text>: waits for the box with this text in the dialog log, then closes it.
capture_answer() {
    e2e_wait_for "the box '$1'" grep -qF "$1" "$E2E_ROOT/dialogs.log"
    local box
    box=$(e2e_wait_window '^Tessaro$')
    xdotool windowactivate --sync "$box" key Return
    e2e_wait_for "the box to close" sh -c "! xdotool search --onlyvisible --name '^Tessaro\$' | grep -qx '$box'"
}

# capture_start_browser <page file> <left edge>: Debian's Chromium shows the page in a window of
# 500 x 420 at that left edge, with a profile of this run's own, and ends with the script.
capture_start_browser() {
    local browser sandbox=()
    browser=$(command -v chromium || true)
    [ -n "$browser" ] || e2e_fail "chromium is not installed (scripts/install-deps.sh --tests)"
    # Chromium refuses to run as root inside its sandbox.
    if [ "$(id -u)" = 0 ]; then sandbox=(--no-sandbox); fi
    "$browser" "${sandbox[@]}" --no-first-run --disable-gpu --password-store=basic \
        --user-data-dir="$E2E_ROOT/chromium" --window-position="$2,80" --window-size=500,420 \
        "file://$1" >>"$E2E_ROOT/chromium.log" 2>&1 &
    CAPTURE_BROWSER=$!
    trap capture_stop_browser EXIT
}
capture_stop_browser() {
    kill "$CAPTURE_BROWSER" 2>/dev/null || true
    e2e_stop
}
