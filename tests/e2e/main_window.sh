#!/usr/bin/env bash
# The main window with clips in the active set: its size and title, a screenshot for people to
# look at (kept in the build folder's Testing/ as e2e_main_window.png), and the close box, which
# only minimises without a tray host and hides into the tray when one runs.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
shot_folder="$(cd "$(dirname "$TESSARO")" && pwd)/Testing"

# A first start makes the database; then clips go into the active set behind its back.
e2e_first_run
sqlite3 "$DATA/qvclips.db" <<'SQL'
INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText) VALUES
 ('2024-05-02  09:15:00', 'qv_clips', 'N', 'N', 'N', 'Terminal - bash', ' ', 'git log --oneline --graph'),
 ('2024-05-02  09:16:10', 'qv_clips', 'N', 'N', 'N', 'https://www.example.org/recipes', 'dinner', 'Two cups of flour, one egg and a pinch of salt'),
 ('2024-05-02  09:17:30', 'qv_clips', 'N', 'N', 'Y', 'Image Viewer', ' ', 'Picture 640 x 480'),
 ('2024-05-02  09:18:45', 'qv_clips', 'N', 'N', 'N', 'Mail - Inbox', ' ', '  Meeting moved to Thursday, 14:00 in room 3.'),
 ('2024-05-02  09:19:59', 'qv_clips', 'N', 'N', 'N', 'Editor', 'Ünïcode note', 'Grüße aus Köln — 東京');
SQL

"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 & tessaro=$!
window=$(e2e_wait_window 'Clipboard Assistant')
# Shown is not yet drawn: the screenshot waits for the list with its line 0 selected.
e2e_wait_selected "$window" 0
title=$(xdotool getwindowname "$window")
[ "$title" = "Tessaro™ Clipboard Assistant" ] || e2e_fail "title is: $title"
width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
[ "$width" = 700 ] || e2e_fail "window width is $width"
e2e_screenshot main_window
mkdir -p "$shot_folder"
cp "$E2E_ROOT/main_window.png" "$shot_folder/e2e_main_window.png" ||
    e2e_fail "no screenshot was taken"
echo "screenshot: $shot_folder/e2e_main_window.png"

# No tray host: the close box leaves the window minimised, still listed.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
e2e_wait_for "the window to minimise" sh -c "xprop -id $window WM_STATE | grep -q Iconic"
kill -0 $tessaro || e2e_fail "the close box ended the program"

# With a tray host the close box hides the window; a second copy brings it back.
e2e_tray_host
"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 & second=$!
e2e_expect_exit $second 0 "second copy did not end with 0"
e2e_wait_for "the window to come back" sh -c "xprop -id $window WM_STATE | grep -q Normal"
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
e2e_wait_for "the window to hide" sh -c "! xprop -id $window WM_STATE | grep -q -e Normal -e Iconic"
e2e_screenshot tray
kill -0 $tessaro || e2e_fail "the close box ended the program"

# A left click on the tray icon (the embedded window named "Tessaro") brings the window back.
icon=$(e2e_tray_icon)
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
e2e_wait_for "the window to come back from the tray" sh -c "xprop -id $window WM_STATE | grep -q Normal"

kill -TERM $tessaro
e2e_expect_exit $tessaro 0 "SIGTERM did not end with 0"
echo "main window: ok"
