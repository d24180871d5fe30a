#!/usr/bin/env bash
# List paste into a real text editor (Mousepad) and a browser's text area (Chromium): started at
# the top with Ctrl+Alt+T over five clips, eight Ctrl+V presses in the editor as a person types
# them (the key held 120 ms, 1 s apart) and eight fast ones (150 ms apart); the file the editor
# saves holds the clips in list order, each once per press, none missing. Six presses as a
# person types them in the browser paste the next six clips. List paste then ends with
# Ctrl+Alt+V and the next copies made in another program are stored, the first of them the text
# list paste offered last. Screenshots: the build folder's Testing/e2e_list_paste_editor.png and
# e2e_list_paste_browser.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_settings ListPaste=Y TopList=Y DisplayTooltips=N

# Each clip ends with a line break, so every paste is a line of the file; line 0 is 'one'.
insert="INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText, cRTF)"
rows=""
minute=10
for clip in five four three two one; do
    rows+="${rows:+,} ('2024-05-02  09:$minute:00', 'qv_clips', 'N', 'N', 'N', 'Editor', ' ',
        '$clip' || char(10), ' ')"
    minute=$((minute + 1))
done
sqlite3 "$DATA/qvclips.db" "DELETE FROM cTbl; $insert VALUES $rows;"
"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
tessaro=$!
window=$(e2e_wait_window 'Clipboard Assistant')
# The list drawn with line 0 selected: the event loop runs, so the shortcut keys are watched.
e2e_wait_selected "$window" 0
eval "$(xdotool getwindowgeometry --shell "$window")"

# The editor keeps its settings and session bus to this run.
pasted="$E2E_ROOT/pasted.txt"
: >"$pasted"
dbus-run-session -- mousepad "$pasted" >>"$E2E_ROOT/mousepad.log" 2>&1 &
editor=$(e2e_wait_window pasted.txt)
xdotool windowactivate --sync "$editor"

clipboard_is() {
    [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]
}
xdotool key --clearmodifiers ctrl+alt+t
e2e_wait_for "the newest clip on the clipboard" clipboard_is one

# paste_as_a_person <count>: Ctrl down, V down, both held 120 ms, then up; a second until the
# next. The pauses are the typing being tested, not waits: each press is checked in what the
# program pasted.
paste_as_a_person() {
    local press
    for press in $(seq "$1"); do
        xdotool keydown ctrl keydown v sleep 0.12 keyup v keyup ctrl
        sleep 1
    done
}
paste_as_a_person 8
# Fast, as a person repeating the paste: 150 ms from press to press.
xdotool key --delay 150 ctrl+v ctrl+v ctrl+v ctrl+v ctrl+v ctrl+v ctrl+v ctrl+v
expected=$(printf '%s\n' one two three four five one two three \
    four five one two three four five one)
# The last press's paste has moved the list on to the clip after it.
e2e_wait_for "the clip after the last paste on the clipboard" clipboard_is two
xdotool key --clearmodifiers ctrl+s
e2e_wait_for "the editor to save" test -s "$pasted"
capture_screenshot list_paste_editor
[ "$(cat "$pasted")" = "$expected" ] || e2e_fail "the editor saved:
$(cat "$pasted")"

# The same in a browser's text area: Chromium reads each paste in several requests, the text
# twice some 20 ms apart, and pastes nothing when the clipboard changed in between. The page
# shows what its text area holds in its title.
cat >"$E2E_ROOT/paste.html" <<'PAGE'
<!DOCTYPE html><html><head><meta charset="utf-8"><title>Loading</title></head><body>
<textarea id="pasted" rows="12" cols="30"></textarea>
<script>
const area = document.getElementById('pasted');
area.addEventListener('input', () => { document.title = 'Pasted:' + JSON.stringify(area.value); });
area.addEventListener('keydown', () => { if (document.title === 'Ready') document.title = 'Keys'; });
window.addEventListener('load', () => { area.focus(); document.title = 'Ready'; });
</script></body></html>
PAGE
capture_start_browser "$E2E_ROOT/paste.html" 700
page=$(e2e_wait_window '^Ready - Chromium$')
page_holds() { [ "$(xdotool getwindowname "$page")" = "Pasted:$1 - Chromium" ]; }
# A browser shows its page a while before keys reach it: Shift, which types nothing, is pressed
# until the page says that a key came.
xdotool windowactivate --sync "$page"
keys_reach_page() {
    xdotool key shift
    [ "$(xdotool getwindowname "$page")" = "Keys - Chromium" ]
}
e2e_wait_for "keys to reach the browser's text area" keys_reach_page
paste_as_a_person 6
e2e_wait_for "the clip after the last paste in the browser on the clipboard" clipboard_is three
e2e_within "${E2E_WAIT_SECONDS:-60}" page_holds '"two\nthree\nfour\nfive\none\ntwo\n"' ||
    e2e_fail "the browser's text area: $(xdotool getwindowname "$page")"
capture_screenshot list_paste_browser

# List paste ends: copies in another program are stored again. The editor may cover Tessaro's
# window, which is brought to the front to show its "List Paste" button going back to cyan.
xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+alt+v
e2e_wait_for "list paste off" capture_list_paste_off
# The very text list paste offered last, copied in another program, is a clip of its own.
capture_copy_text 'three\n'
capture_wait_clips 6
capture_copy_text 'copied after list paste'
capture_wait_clips 7
capture_copy_text 'and copied once more'
capture_wait_clips 8
capture_stop $tessaro
[ "$(capture_query 'select cText from cTbl order by cKey desc limit 3')" = "and copied once more
copied after list paste
three" ] || e2e_fail "stored: $(capture_query 'select cText from cTbl')"
echo "list paste into an editor and a browser: ok"
