#!/usr/bin/env bash
# Searching clips with the real program, driven with the mouse and keyboard: "Search Clips" for a
# word in no clip says "Cannot find ..." and the list returns to the line the search started on
# (a note set on the current line shows which); "Search Clips" for a word in the third-newest clip
# stops there with the word selected: "Delete" and "Replace Clip" then store the rest of the text
# in the clip of the selected line, which shows both; "Find Next" goes on to the older clip
# holding it, and past it says "Cannot find ..."; "Replace All" in the replace dialog changes the
# text panel only, and "Replace Clip" stores it. Screenshot: Testing/e2e_search_clips.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"

# Lines, newest first: 0 "still nothing", 1 "nothing here", 2 "the zebra runs", 3 "plain words",
# 4 "zebra crossing", 5 the welcome clip.
e2e_first_run
for text in 'zebra crossing' 'plain words' 'the zebra runs' 'nothing here' 'still nothing'; do
    capture_store_clip "$text"
done
capture_start_window
click() { capture_click "$@"; }
line() { click 250 $((52 + 19 * $1)); capture_lines_clicked "$1"; }
search_button() { click 59 210; }
note_button() { click 59 228; }
delete_button() { click 59 417; }
replace_button() { click 59 435; }
query() { capture_query "$1" | tr -d '\r'; }
expect() { capture_expect "$@"; }
# find_dialog: the find dialog (its id in $dialog), moved off the main window and active.
find_dialog() {
    dialog=$(e2e_wait_window '^Find$')
    xdotool windowmove --sync "$dialog" 850 600 2>/dev/null || true
    xdotool windowactivate --sync "$dialog"
}
# find_next [word]: types the word (replacing the field's text) and presses Find Next (Return).
# A search that finds the word selects its line (found_on waits for that); one that does not
# shows a box (answer_box).
find_next() {
    find_dialog
    [ -n "${1:-}" ] && xdotool key ctrl+a && xdotool type --delay 20 "$1"
    xdotool key Return
}
# found_on <line>: the search has stopped on the line: it alone is drawn selected, which comes
# after the word is selected in the text panel.
found_on() { e2e_wait_selected "$window" "$1"; }
# answer_box <title> <text> <window>: once the box is in the dialog log and has taken the focus
# from the window, it is answered with Return; returns once it has closed.
answer_box() {
    e2e_wait_for "the box '$2'" grep -qxF "$1"$'\t'"$2" "$E2E_ROOT/dialogs.log"
    e2e_wait_for "the box on screen" sh -c "[ \"\$(xdotool getactivewindow)\" != '$3' ]"
    local box
    box=$(xdotool getactivewindow)
    xdotool key Return
    e2e_wait_for "the box '$2' to close" sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable"
}
set_note() {
    note_button
    local box
    box=$(e2e_wait_window '^Tessaro$')
    xdotool windowactivate --sync "$box"
    xdotool type --delay 20 "$1"
    xdotool key Return
}

# A word in no clip, from line 3: "Cannot find", and line 3 is current again.
line 3
search_button
find_next quagga
answer_box Info 'Cannot find quagga' "$dialog"
set_note start
expect "the note of the start line" "plain words" "select cText from cTbl where cNote = 'start'"

# The word in the third-newest clip, from line 3.
line 3
search_button
find_next zebra
found_on 2
# Delete takes the selection out of the text panel; Replace Clip stores the rest as the clip of
# the selected line.
delete_button
capture_screenshot search_clips
replace_button
expect "the found clip without the word" "1" \
    "select count(*) from cTbl where cSet = 'qv_clips' and cText = 'the  runs'"
expect "the found clip's old text in the trash" "the zebra runs" \
    "select cText from cTbl where cSet = 'qv_trash'"

# Find Next goes on down the list to the older clip holding it.
find_next
found_on 4
delete_button
replace_button
expect "the next clip without the word" "1" \
    "select count(*) from cTbl where cSet = 'qv_clips' and cText = ' crossing'"
expect "no clip of the set holding the word" "0" \
    "select count(*) from cTbl where cSet = 'qv_clips' and cText like '%zebra%'"
find_next
answer_box Info 'Cannot find zebra' "$dialog"

# Replace All in the text panel of line 0, "still nothing", then Replace Clip.
find_dialog
xdotool key Escape
line 0
key_menu() {
    # Edit, its second submenu ("Actions applying to text in 'Text' panel"), its fifth item.
    capture_menu 57
    xdotool key Down Down
    capture_submenu
    xdotool key Down Down Down Down Return
}
key_menu
replace=$(e2e_wait_window '^Replace$')
xdotool windowmove --sync "$replace" 850 600 2>/dev/null || true
xdotool windowactivate --sync "$replace"
xdotool key ctrl+a
xdotool type --delay 20 nothing
xdotool key Tab
xdotool type --delay 20 something
xdotool key alt+a
answer_box '' Finished "$replace"
expect "the stored text before Replace Clip" "1" \
    "select count(*) from cTbl where cSet = 'qv_clips' and cText = 'still nothing'"
xdotool windowactivate --sync "$replace"
xdotool key Escape
xdotool windowactivate --sync "$window"
replace_button
expect "the replaced clip" "1" \
    "select count(*) from cTbl where cSet = 'qv_clips' and cText = 'still something'"
expect "the old text in the trash" "1" \
    "select count(*) from cTbl where cSet = 'qv_trash' and cText = 'still nothing'"
capture_stop $tessaro
echo "search clips: ok"
