#!/usr/bin/env bash
# Clips go back on the clipboard and Tessaro keeps serving them: a double-click offers a
# rich-text clip as plain text, RTF and HTML and a picture clip only as a picture; list paste puts
# the next clip on the clipboard at each Ctrl+V pressed in another program and wraps to the top;
# Ctrl+Alt+R puts the newest clip's text with its case reversed, which is not captured again;
# list paste cannot be switched on while collecting is off (collecting comes on instead).
# Screenshots: the build folder's Testing/e2e_clipboard_writer_text.png and _image.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_settings ListPaste=Y ReverseCase=Y SupressDuplicates=Y DisplayTooltips=N

# start_with <sql>: the active set holds exactly the clips the statements insert; Tessaro starts,
# and returns once its list is drawn with line 0 selected: drawing is done by the running event
# loop, which starts after the shortcut keys and the clipboard are watched.
start_with() {
    sqlite3 "$DATA/qvclips.db" "DELETE FROM cTbl; $1"
    "$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
    tessaro=$!
    window=$(e2e_wait_window 'Clipboard Assistant')
    e2e_wait_selected "$window" 0
    eval "$(xdotool getwindowgeometry --shell "$window")"
}
insert="INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText, cRTF, cImage)"

# double_click_line <n>: the clip list's lines are 19 pixels high, line 0 starts 43 pixels
# below the window's top (menu bar, set name, column titles).
double_click_line() {
    xdotool mousemove $((X + 250)) $((Y + 52 + 19 * $1)) click --repeat 2 --delay 80 1
}
# The collecting indicator below the buttons reads "Inactive" in red while collecting is off.
red_in_indicator() {
    import -window root -crop 64x20+$((X + 40))+$((Y + 474)) png:- 2>/dev/null |
        convert png:- -fuzz 20% -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
            -format '%[fx:round(mean*w*h)]' info:
}
collecting_off() { [ "$(red_in_indicator)" -gt 0 ]; }
collecting_on() { [ "$(red_in_indicator)" = 0 ]; }
targets() { xclip -o -selection clipboard -t TARGETS 2>/dev/null | LC_ALL=C sort | tr '\n' ' '; }

# --- Copying clips back: every format of a rich-text clip, only the picture of a picture clip.
convert -size 640x480 gradient:navy-gold "$E2E_ROOT/picture.jpg"
rtf='{\rtf1\ansi{\fonttbl{\f0 Liberation Serif;}}{\colortbl;\red200\green0\blue0;}\f0\fs28 Meeting {\b notes}\par\cf1 Budget approved\cf0\par}'
start_with "$insert VALUES
 ('2024-05-02  09:15:00', 'qv_clips', 'N', 'N', 'Y', 'Image Viewer', ' ', 'Picture 640 x 480', ' ',
  readfile('$E2E_ROOT/picture.jpg')),
 ('2024-05-02  09:16:00', 'qv_clips', 'Y', 'N', 'N', 'Writer', ' ', 'Meeting notes
Budget approved', '$rtf', NULL);"
double_click_line 0
e2e_wait_for "the rich-text clip on the clipboard" sh -c \
    "xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q -x text/rtf"
[ "$(targets)" = "STRING TARGETS TEXT TIMESTAMP UTF8_STRING application/rtf text/html text/plain text/plain;charset=utf-8 text/richtext text/rtf " ] ||
    e2e_fail "a rich-text clip offers: $(targets)"
[ "$(xclip -o -selection clipboard -t text/rtf)" = "$rtf" ] || e2e_fail "the rich text differs"
# A browser takes the HTML: the bold and the red of the rich text are in it.
html=$(xclip -o -selection clipboard -t text/html)
for part in 'font-weight:700;">notes</span>' 'color:#c80000;">Budget approved</span>'; do
    [[ "$html" == *"$part"* ]] || e2e_fail "the HTML lacks $part: $html"
done
[ "$(xclip -o -selection clipboard -t UTF8_STRING)" = "Meeting notes
Budget approved" ] || e2e_fail "the text differs"
capture_screenshot clipboard_writer_text

double_click_line 1
e2e_wait_for "the picture on the clipboard" sh -c \
    "xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q -x image/png"
[ "$(targets)" = "TARGETS TIMESTAMP image/png " ] || e2e_fail "a picture clip offers: $(targets)"
xclip -o -selection clipboard -t image/png >"$E2E_ROOT/pasted.png"
[ "$(identify -format '%wx%h' "$E2E_ROOT/pasted.png")" = 640x480 ] ||
    e2e_fail "the picture pasted is $(identify -format '%wx%h' "$E2E_ROOT/pasted.png")"
# Double-clicked clips move to the top: the picture is line 0 now, and stays the clipboard's.
xdotool mousemove $((X + 600)) $((Y + 500))
capture_screenshot clipboard_writer_image
capture_stop $tessaro

# --- List paste over three clips, pasted with Ctrl+V in another program.
start_with "$insert VALUES
 ('2024-05-02  09:15:00', 'qv_clips', 'N', 'N', 'N', 'Editor', ' ', 'third clip', ' ', NULL),
 ('2024-05-02  09:16:00', 'qv_clips', 'N', 'N', 'N', 'Editor', ' ', 'second clip', ' ', NULL),
 ('2024-05-02  09:17:00', 'qv_clips', 'N', 'N', 'N', 'Editor', ' ', 'Hello World 42', ' ', NULL);"
xmessage -name elsewhere -center 'another program' >/dev/null 2>&1 &
other=$(e2e_wait_window elsewhere)
clipboard_is() {
    e2e_wait_for "\"$1\" on the clipboard" sh -c "[ \"\$(xclip -o -selection clipboard 2>/dev/null)\" = '$1' ]"
}
# Line 0 is selected after the start; Ctrl+Alt+V switches list paste on.
xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+alt+v
e2e_wait_for "list paste on" capture_list_paste_on
for expected in 'second clip' 'third clip' 'Hello World 42' 'second clip'; do
    xdotool windowactivate --sync "$other" key --clearmodifiers ctrl+v
    clipboard_is "$expected"
done
# Off again (collecting comes back on); Ctrl+Alt+R reverses the newest clip's case.
xdotool key --clearmodifiers ctrl+alt+v
e2e_wait_for "list paste off" capture_list_paste_off
e2e_wait_for "collecting on after list paste" collecting_on
xdotool key --clearmodifiers ctrl+alt+r
clipboard_is 'hELLO wORLD 42'
# The reversed text must not become a clip; nothing marks that it rightly is not, so the
# database is watched for a second (a capture follows a clipboard change well within that).
not_three_clips() { [ "$(capture_query 'select count(*) from cTbl')" != 3 ]; }
e2e_never_within 1 not_three_clips ||
    e2e_fail "the reversed text was captured: $(capture_query 'select cText from cTbl')"

# Collecting off (its button), then Ctrl+Alt+V: list paste stays off and collecting comes on,
# so the next copy is captured and Ctrl+V does not change the clipboard.
xdotool mousemove $((X + 20)) $((Y + 479)) click 1
e2e_wait_for "collecting off" collecting_off
xdotool key --clearmodifiers ctrl+alt+v
e2e_wait_for "collecting on after Ctrl+Alt+V" collecting_on
capture_copy_text 'copied after the toggle'
capture_wait_clips 4
xdotool windowactivate --sync "$other" key --clearmodifiers ctrl+v
# List paste would answer the press by putting the next clip on the clipboard; nothing marks
# that it rightly does not, so the clipboard is watched for a second.
clipboard_changed() { [ "$(xclip -o -selection clipboard 2>/dev/null)" != 'copied after the toggle' ]; }
e2e_never_within 1 clipboard_changed ||
    e2e_fail "list paste ran after switching it on with collecting off"
kill -0 $tessaro || e2e_fail "Tessaro ended"
capture_stop $tessaro
echo "clipboard writer: ok"
