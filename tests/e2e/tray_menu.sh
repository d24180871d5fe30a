#!/usr/bin/env bash
# The close box and the tray menu with a tray host running: closing the window hides it and
# Tessaro keeps running; a clip entry of the tray menu puts that clip on the clipboard and makes
# it the first line of the clip list.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

# tray_menu_open: whether a popup window of Tessaro's shows besides the main window and icon.
tray_menu_open() {
    for id in $(xdotool search --onlyvisible --classname tessaro 2>/dev/null); do
        [ "$id" != "$window" ] && [ "$id" != "$icon" ] && return 0
    done
    return 1
}

# tray_pick <downs>: opens the tray menu with a right click on the icon and chooses the item
# that many Down presses reach (separators are skipped, items count from 1). A click the icon
# missed while its host was still placing it opens nothing: it is tried again.
tray_pick() {
    local attempt
    for attempt in 1 2 3 4 5; do
        eval "$(xdotool getwindowgeometry --shell "$icon")"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
        e2e_within 10 tray_menu_open && break
    done
    tray_menu_open || e2e_fail "the tray menu did not open"
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
    e2e_wait_for "the tray menu to close" sh -c "! xdotool search --onlyvisible --classname tessaro |
        grep -v -x -e $window -e $icon"
}

# A first start makes the database; then three clips go into the active set behind its back.
e2e_first_run
sqlite3 "$DATA/qvclips.db" <<'SQL'
DELETE FROM cTbl;
INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText) VALUES
 ('2024-05-02  09:15:00', 'qv_clips', 'N', 'N', 'N', 'Editor', ' ', 'oldest clip'),
 ('2024-05-02  09:16:00', 'qv_clips', 'N', 'N', 'N', 'Editor', ' ', 'middle clip'),
 ('2024-05-02  09:17:00', 'qv_clips', 'N', 'N', 'N', 'Editor', ' ', 'newest clip');
SQL

e2e_tray_host
"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 & tessaro=$!
window=$(e2e_wait_window 'Clipboard Assistant')
icon=$(e2e_tray_icon)

# The close box hides the window into the tray; the program goes on.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
e2e_wait_for "the window to hide" sh -c "! xprop -id $window WM_STATE | grep -q -e Normal -e Iconic"
kill -0 $tessaro || e2e_fail "the close box ended the program"

# Lines: newest, middle, oldest. The menu: Show, Exit, collecting, then the three clips; the
# sixth item is the oldest clip.
tray_pick 6
e2e_wait_for "the oldest clip on the clipboard" sh -c '[ "$(xclip -o -selection clipboard)" = "oldest clip" ]'
# Whatever was chosen, the window is back.
e2e_wait_for "the window to come back" sh -c "xprop -id $window WM_STATE | grep -q Normal"

# With collecting off, another program's copy stays out of the list; the first clip entry of
# the menu (its fourth item) then puts the oldest clip back: it is line 0 now.
tray_pick 3
printf 'copied elsewhere' | xclip -selection clipboard
e2e_wait_for "the other copy" sh -c '[ "$(xclip -o -selection clipboard)" = "copied elsewhere" ]'
tray_pick 4
e2e_wait_for "line 0 on the clipboard" sh -c '[ "$(xclip -o -selection clipboard)" = "oldest clip" ]'
kill -0 $tessaro || e2e_fail "Tessaro ended"
[ "$(sqlite3 "$DATA/qvclips.db" 'select count(*) from cTbl')" = 3 ] ||
    e2e_fail "a clip was stored while collecting was off"

kill -TERM $tessaro
e2e_expect_exit $tessaro 0 "SIGTERM did not end with 0"
echo "tray menu: ok"
