#!/usr/bin/env bash
# "Open Clip Source In Browser" for a page copied from a browser: the page address, stored with
# the line break that ends it in the browser's HTML header, reaches the desktop's opener
# (xdg-open, which Qt's desktop services call; here a stand-in that writes down what it is
# given) as the bare address, chosen from the clip list's popup as a person does.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
e2e_stand_in_opener
capture_start

address='https://example.org/article?id=7'
capture_copy "$CLIPBOARD_OWNER" --title 'Article - Browser' \
    UTF8_STRING="$(capture_file text 'a quoted paragraph')" \
    text/html="$(capture_file html '<p>a quoted paragraph</p>')" \
    text/x-moz-url-priv="$(capture_file url "$address")"
capture_wait_clips 2
[ "$(capture_query 'select cSource from cTbl order by cKey desc limit 1' | tr -d '\r')" = "$address" ] ||
    e2e_fail "the source stored is: $(capture_query 'select cSource from cTbl order by cKey desc limit 1')"

window=$(e2e_wait_window 'Clipboard Assistant')
xdotool windowactivate --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"
# Line 0 of the clip list (lines are 19 pixels high, line 0 starts 52 pixels below the top).
xdotool mousemove $((X + 250)) $((Y + 52)) click 3
e2e_wait_menus 1
# The web source's item is the popup's last: Up from no item goes to it.
xdotool key Up Return
opened() { [ -s "$E2E_ROOT/opened" ]; }
e2e_wait_for "the desktop's opener to be called" opened
[ "$(cat "$E2E_ROOT/opened")" = "$address" ] ||
    e2e_fail "the opener was given: $(od -c "$E2E_ROOT/opened" | head -3)"
[ ! -s "$E2E_ROOT/dialogs.log" ] || e2e_fail "a box was shown: $(cat "$E2E_ROOT/dialogs.log")"
capture_stop $tessaro
echo "open clip source: ok"
