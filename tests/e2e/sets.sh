#!/usr/bin/env bash
# Sets with the real program, driven with the mouse and keyboard: a set whose name holds an
# apostrophe and SQL is created through the input box, listed at the top, opened as the active
# set (the next copy goes into it), chosen as the target from another active set (the target
# indicator turns yellow), opened as active again (which closes the target) and deleted with its
# clips, which do not go to the trash. The main set, the trash set and the active set cannot be
# deleted. Screenshots in the build folder's Testing/: e2e_sets_created.png (the list with the
# new set and its count), e2e_sets_active.png and e2e_sets_target.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_start

name="Jo's notes; DROP TABLE cTbl"
quoted="${name//\'/\'\'}"
window=$(e2e_wait_window 'Clipboard Assistant')
xdotool windowactivate --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"

# Places in the window's client area (it keeps its first layout): the "Clip Sets" tab, its
# buttons, and its sets list, whose lines are 22 pixels high below a title bar ending 319 pixels
# down. Showing a set's clips and choosing a target bring the clip's tab to the front.
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click --repeat "${3:-1}" 1; }
sets_tab() { click 342 274; }
change_active_button() { click 537 322; }
create_button() { click 537 340; }
target_button() { click 537 358; }
delete_button() { click 537 404; }
set_line() { click 200 $((330 + 22 * $1)) "${2:-1}"; }

# box <title>: waits for a box with exactly this title and gives its window.
box() { e2e_wait_window "^$1\$"; }
# answer <title> <key>: closes the box with a key press.
answer() {
    local shown
    shown=$(box "$1")
    xdotool windowactivate --sync "$shown" key "$2"
    e2e_wait_for "the box '$1' to close" sh -c "! xdotool search --onlyvisible --name '^$1\$'"
}
logged() { grep -qxF "$1" "$E2E_ROOT/dialogs.log"; }
active_set_saved() { grep -qxF "ActiveClipSet = $1"$'\r' "$DATA/tessaro.ini"; }
# pixel <x> <y>: the colour (RRGGBB) at a point of the client area, from a fresh screenshot.
pixel() {
    import -window root "$E2E_ROOT/pixel.png"
    convert "$E2E_ROOT/pixel.png" -format "%[hex:p{$((X + $1)),$((Y + $2))}]" info:
}
# The target indicator's background, 3 pixels into its top left corner, is yellow.
target_on_yellow() { [ "$(pixel 333 9)" = FFFF00 ]; }
no_target_shown() { ! target_on_yellow; }

sets_tab
create_button
new_set=$(box 'New Set')
xdotool windowactivate --sync "$new_set"
xdotool type --delay 20 "$name"
xdotool key Return
e2e_wait_for "the new set" sh -c \
    "[ \"\$(sqlite3 '$DATA/qvclips.db' \"select count(*) from Sets where setName = '$quoted'\")\" = 1 ]"
logged "New Set	Enter Name For New Set (1 - 32 Characters)" || e2e_fail "no input box was logged"
# Lines: the new set, qv_trash, qv_clips.
xdotool windowactivate --sync "$window"
capture_screenshot sets_created

# Opened as active with a double-click: saved at once, and the next copy goes into it.
set_line 0 2
e2e_wait_for "the new active set in the settings" active_set_saved "$name"
printf 'a copy for the new set' | xclip -selection clipboard
e2e_wait_for "the copy in the new set" sh -c \
    "[ \"\$(sqlite3 '$DATA/qvclips.db' \"select cText from cTbl where cSet = '$quoted'\")\" = 'a copy for the new set' ]"
capture_screenshot sets_active

# Back to the main set; then "Open Target Set" waits for a click on the set to choose.
sets_tab
set_line 2 2
e2e_wait_for "the main set active again" active_set_saved qv_clips
sets_tab
target_button
set_line 0
e2e_wait_for "the target indicator on yellow" target_on_yellow
sets_tab
capture_screenshot sets_target

# Opening the target as the active set closes the target.
sets_tab
set_line 0 2
e2e_wait_for "the set active again" active_set_saved "$name"
e2e_wait_for "the target indicator without a target" no_target_shown

# The main set, the trash set and the active set (the new one) are refused.
sets_tab
for line in 2 1 0; do
    set_line "$line"
    delete_button
    answer Tessaro Return
done
[ "$(grep -cxF "Tessaro	Sorry, you may not delete either the main, trash or Active set." \
    "$E2E_ROOT/dialogs.log")" = 3 ] || e2e_fail "boxes shown: $(cat "$E2E_ROOT/dialogs.log")"

# With the main set active again the new set is deleted, its clip with it, once confirmed.
trash_before=$(capture_query "select count(*) from cTbl where cSet = 'qv_trash'")
all_before=$(capture_query "select count(*) from cTbl")
set_line 2 2
e2e_wait_for "the main set active again" active_set_saved qv_clips
sets_tab
set_line 0
delete_button
answer Tessaro Return
e2e_wait_for "the set to go" sh -c \
    "[ \"\$(sqlite3 '$DATA/qvclips.db' \"select count(*) from Sets where setName = '$quoted'\")\" = 0 ]"
logged "Tessaro	Are you sure you want to delete $name" || e2e_fail "no question was logged"
[ "$(capture_query "select count(*) from cTbl where cSet = '$quoted'")" = 0 ] ||
    e2e_fail "the set's clips are left"
[ "$(capture_query "select count(*) from cTbl")" = $((all_before - 1)) ] ||
    e2e_fail "other clips went with the set"
[ "$(capture_query "select count(*) from cTbl where cSet = 'qv_trash'")" = "$trash_before" ] ||
    e2e_fail "the set's clips went to the trash"
[ "$(capture_query "select group_concat(setName, ',') from Sets")" = "qv_clips,qv_trash" ] ||
    e2e_fail "sets left: $(capture_query 'select setName from Sets')"
capture_stop $tessaro
echo "sets: ok"
