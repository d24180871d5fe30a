#!/usr/bin/env bash
# List paste into a text editor on Wayland (Mousepad, native) under sway, where no program sees
# another's key presses: started at the top with `tessaro --top-list` (what a key bound in the
# desktop's settings runs) over five clips, eight Ctrl+V presses as a person types them (the key
# held 120 ms, 1 s apart) and eight fast ones (150 ms apart); the file the editor saves holds
# the clips in list order, each once per press, none missing. `tessaro --list-paste` then ends
# list paste and the next two copies made with wl-copy are stored.
# Screenshot: the build folder's Testing/e2e_wayland_list_paste.png.
source "$(dirname "$0")/wayland_lib.sh"
wl_start "$1"
capture_init "$1"
capture_settings ListPaste=Y TopList=Y DisplayTooltips=N
wl_own "$DATA"

# Each clip ends with a line break, so every paste is a line of the file; line 0 is 'one'.
insert="INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText, cRTF)"
rows=""
minute=10
for clip in five four three two one; do
    rows+="${rows:+,} ('2024-05-02  09:$minute:00', 'qv_clips', 'N', 'N', 'N', 'Editor', ' ',
        '$clip' || char(10), ' ')"
    minute=$((minute + 1))
done
capture_query "DELETE FROM cTbl; $insert VALUES $rows;"

pasted="$E2E_ROOT/pasted.txt"
wl_editor "$pasted"
"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
tessaro=$!
window=$(e2e_wait_window 'Clipboard Assistant')
# The list drawn with line 0 selected: the event loop runs and answers command-line calls.
e2e_wait_selected "$window" 0
eval "$(e2e_geometry "$window")"
wl_focus '[app_id="mousepad"]' '.app_id == "mousepad"'

# Nothing was copied in this session: the clipboard offers something once Tessaro has put the
# newest clip there. Reading it would count as a paste, so only its types are asked.
[ -z "$(wl_types)" ] || e2e_fail "the clipboard holds something before list paste: $(wl_types)"
"$TESSARO" --top-list >>"$E2E_ROOT/command-line.log" 2>&1 || e2e_fail "tessaro --top-list failed"
offers_text() { wl_types | grep -qx 'text/plain;charset=utf-8'; }
e2e_wait_for "the newest clip on the clipboard" offers_text
e2e_wait_for "list paste on" capture_list_paste_on

# As a person types: Ctrl down, V down, both held 120 ms, then up; a second until the next.
# The pauses are the typing being tested, not waits: each press is checked in the saved file.
for _ in 1 2 3 4 5 6 7 8; do
    wl_type -M ctrl -P v -s 120 -p v -m ctrl
    sleep 1
done
# Fast, as a person repeating the paste: 150 ms from press to press.
fast=()
for _ in 1 2 3 4 5 6 7 8; do fast+=(-M ctrl -k v -m ctrl -s 150); done
wl_type "${fast[@]}"
expected=$(printf '%s\n' one two three four five one two three \
    four five one two three four five one)
# The last paste moves the list on to the clip after it, line 1, drawn selected. When it does
# not, the saved file tells which pastes went wrong.
moved_on=yes
e2e_within "${E2E_WAIT_SECONDS:-60}" e2e_lines_selected "$window" 1 ||
    moved_on="no, lines drawn selected: '$(e2e_selected_lines "$window")'"
# The editor inserts a paste once it has read it; a save that came first would miss it, so the
# editor saves until the file holds the pastes (more or other lines never turn into them).
saved_as_expected() {
    wl_ctrl s
    wl_editor_saved && [ "$(cat "$pasted")" = "$expected" ]
}
e2e_within "${E2E_WAIT_SECONDS:-60}" saved_as_expected || e2e_fail "the editor saved:
$(cat "$pasted")
(the list moved on to line 1: $moved_on)"
[ "$moved_on" = yes ] || e2e_fail "the list did not move on to line 1: $moved_on"
capture_screenshot wayland_list_paste

# List paste ends: copies in another program are stored again.
"$TESSARO" --list-paste >>"$E2E_ROOT/command-line.log" 2>&1 || e2e_fail "tessaro --list-paste failed"
e2e_wait_for "list paste off" capture_list_paste_off
printf 'copied after list paste' | wl_as_user wl-copy
capture_wait_clips 6
printf 'and copied once more' | wl_as_user wl-copy
capture_wait_clips 7
capture_stop "$tessaro"
[ "$(capture_query 'select cText from cTbl order by cKey desc limit 2')" = "and copied once more
copied after list paste" ] || e2e_fail "stored: $(capture_query 'select cText from cTbl')"
echo "list paste on Wayland: ok"
