#!/usr/bin/env bash
# The clip editing commands with the real program, driven with the mouse and keyboard as a
# person does, one after another without tidying in between: with a target set open, three
# selected clips are moved to it (their rows change set, the list shows the rest), two copied
# (the copy keeps its rich text), one sent to the trash; three combined into a new clip that
# xclip then reads from the clipboard; a clip edited in the text panel and replaced (same line,
# new key, the old row in the trash); its note set while another program's copy arrives (the
# note stays with its clip), then opened with the note box's "Open URL"
# button through the desktop's opener (a stand-in that writes down what it is given); the notes
# numbered and un-numbered from the Edit menu; a word cut out of a clip in the text panel, after
# which "Move To Trash" takes the edited clip. Screenshot: Testing/e2e_clip_editing.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
e2e_stand_in_opener

# Clips a to g (g newest, on line 0) above the welcome clip; "a" carries rich text.
e2e_first_run
rtf='{\rtf1\ansi {\b bold} a}'
capture_store_clip a "$rtf"
for text in b c d e f g; do capture_store_clip "$text"; done
capture_query "insert into Sets (setName) values ('work')"
capture_start_window
# Places in the window: clip list lines, the column's buttons, the viewer's tabs and its text
# panel.
click() { capture_click "$@"; }
line() { click 250 $((52 + 19 * $1)) "${2:-1}"; }
also_line() { xdotool keydown ctrl; line "$1"; xdotool keyup ctrl; }
select_lines() {
    local first="$1"; shift
    line "$first"
    for l in "$@"; do also_line "$l"; done
    capture_lines_clicked "$first" "$@"
}
move_button() { click 59 84; }
dup_button() { click 59 102; }
trash_button() { click 59 147; }
combine_button() { click 59 174; }
note_button() { click 59 228; }
replace_button() { click 59 435; }
cut_button() { click 59 365; }
text_tab() { click 142 274; }
sets_tab() { click 342 274; }
edit_menu_item() {
    # Edit, its first submenu ("Actions applying to Clip List"), then the item `$1` Downs below
    # its first item.
    capture_menu 57
    xdotool key Down
    capture_submenu
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
}
query() { capture_query "$1" | tr -d '\r'; }
texts_in() { query "select group_concat(cText, ',') from (select cText from cTbl where cSet = '$1' order by cKey)"; }
expect() { capture_expect "$@"; }
# The target indicator's background, 3 pixels into its top left corner, turns yellow.
target_on_yellow() { [ "$(capture_pixel 333 9)" = FFFF00 ]; }

# The target: "Open Target Set", then the set's line (newest set first: work).
sets_tab
click 537 358
click 200 330
e2e_wait_for "the target indicator on yellow" target_on_yellow

# Move g, f, e (lines 0-2) to the target.
select_lines 0 1 2
move_button
expect "the moved rows" "e,f,g" \
    "select group_concat(cText, ',') from (select cText from cTbl where cSet = 'work' order by cKey)"
# The list now starts with d: copying lines 0 and 3 takes d and a.
select_lines 0 3
dup_button
expect "the copies" "e,f,g,d,a" \
    "select group_concat(cText, ',') from (select cText from cTbl where cSet = 'work' order by cKey)"
expect "the copy's rich text" "Y|$rtf" \
    "select cRTFsw || '|' || cRTF from cTbl where cSet = 'work' and cText = 'a'"
[ "$(texts_in qv_clips | tr ',' '\n' | tail -n 4 | paste -sd,)" = "a,b,c,d" ] ||
    e2e_fail "the active set changed: $(texts_in qv_clips)"

# c (line 1) to the trash.
select_lines 1
trash_button
expect "the trashed row" "c" "select group_concat(cText) from cTbl where cSet = 'qv_trash'"

# Lines now: d, b, a, welcome. Combined in list order into a new clip at the top.
select_lines 0 1 2
combine_button
expect "the combined clip" "Tessaro Combined" \
    "select cSource from cTbl where cSet = 'qv_clips' order by cKey desc limit 1"
combined=$(capture_query "select cText from cTbl where cSet = 'qv_clips' order by cKey desc limit 1")
[ "$combined" = $'d\nb\na' ] || e2e_fail "combined: $(printf '%s' "$combined" | od -c | head)"
e2e_wait_for "the combined text on the clipboard" \
    sh -c "[ \"\$(xclip -selection clipboard -o | od -c)\" = \"\$(printf 'd\nb\na' | od -c)\" ]"

# d (line 1) edited in the text panel and replaced: same line, new key, old row in the trash.
old_key=$(query "select cKey from cTbl where cSet = 'qv_clips' and cText = 'd'")
line 1
capture_lines_clicked 1
text_tab
click 400 380
xdotool key ctrl+End
xdotool type --delay 20 ' edited'
replace_button
expect "the replaced clip" "Writer" \
    "select cSource from cTbl where cSet = 'qv_clips' and cText = 'd edited'"
new_key=$(query "select cKey from cTbl where cSet = 'qv_clips' and cText = 'd edited'")
[ "$new_key" -gt "$old_key" ] || e2e_fail "the replaced clip kept key $old_key"
expect "the old row in the trash" "c,d" \
    "select group_concat(cText, ',') from (select cText from cTbl where cSet = 'qv_trash' order by cText)"

# The note of line 1 (the edited clip, still on its line) set through the note box; while the
# box is open another program copies, which puts a new line above the clip: the note still goes
# to the clip it was asked for, which is then put on the clipboard.
line 1
capture_lines_clicked 1
note_button
box=$(e2e_wait_window '^Tessaro$')
capture_copy_text 'copied meanwhile'
expect "the copy made while the box is open" "1" \
    "select count(*) from cTbl where cText = 'copied meanwhile'"
xdotool windowactivate --sync "$box"
xdotool type --delay 20 'https://example.org/d'
xdotool key Return
expect "the note" "https://example.org/d" "select cNote from cTbl where cText = 'd edited'"
expect "no note on the copy" " " "select cNote from cTbl where cText = 'copied meanwhile'"
e2e_wait_for "the noted clip on the clipboard" \
    sh -c "[ \"\$(xclip -selection clipboard -o)\" = 'd edited' ]"
# Again, closed with "Open URL" (the field, OK, then Open URL in the tab order).
note_button
box=$(e2e_wait_window '^Tessaro$')
xdotool windowactivate --sync "$box"
xdotool key Tab Tab space
opened() { [ -s "$E2E_ROOT/opened" ]; }
e2e_wait_for "the desktop's opener to be called" opened
[ "$(cat "$E2E_ROOT/opened")" = "https://example.org/d" ] ||
    e2e_fail "the opener was given: $(cat "$E2E_ROOT/opened")"

# Numbered from the Edit menu (the seventh item of its clip list submenu), by line: the copy,
# the combined clip, the edited one, b, a and the welcome clip; then un-numbered.
numbers="select group_concat(cText || '=' || substr(cNote, 1, 8), ',') from (select cText, cNote
    from cTbl where cSet = 'qv_clips' and cText in ('d edited', 'b', 'a') order by cText)"
xdotool windowactivate --sync "$window"
edit_menu_item 6
expect "the numbered notes" "a=(>)00140,b=(>)00130,d edited=(>)00120" "$numbers"
expect "the numbered web note" "(>)00120https://example.org/d" \
    "select cNote from cTbl where cText = 'd edited'"
expect "the copy numbered first" "(>)00100 " \
    "select cNote from cTbl where cText = 'copied meanwhile'"
expect "the combined clip numbered next" "(>)00110 " \
    "select cNote from cTbl where cSource = 'Tessaro Combined'"
capture_screenshot clip_editing
edit_menu_item 7
expect "the notes without numbers" "0" "select count(*) from cTbl where cNote like '(>)%'"
expect "the web note without its number" "https://example.org/d" \
    "select cNote from cTbl where cText = 'd edited'"
# Lines now: the copy, the combined clip, d edited, b, a, welcome. "edited" cut out of d's text
# in the panel: the cut text is a new clip on line 0 and on the clipboard, the edited clip is on
# line 3, the only line highlighted, and "Move To Trash" then takes that clip.
line 2
capture_lines_clicked 2
text_tab
click 400 380
xdotool key ctrl+End ctrl+shift+Left
cut_button
expect "the cut text as a clip" "Tessaro edit" \
    "select cSource from cTbl where cSet = 'qv_clips' and cText = 'edited'"
expect "the edited clip" "1" "select count(*) from cTbl where cSet = 'qv_clips' and cText = 'd '"
e2e_wait_for "the cut text on the clipboard" \
    sh -c "[ \"\$(xclip -selection clipboard -o)\" = 'edited' ]"
e2e_wait_selected "$window" 3
trash_button
expect "the edited clip in the trash" "d " \
    "select cText from cTbl where cSet = 'qv_trash' order by cKey desc limit 1"
expect "the clip on the line above it kept" "1" \
    "select count(*) from cTbl where cSet = 'qv_clips' and cSource = 'Tessaro Combined'"
if grep -v 'Enter/Update Note Text' "$E2E_ROOT/dialogs.log" 2>/dev/null | grep -q .; then
    e2e_fail "a box was shown: $(cat "$E2E_ROOT/dialogs.log")"
fi
capture_stop $tessaro
echo "clip editing: ok"
