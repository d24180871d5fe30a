#!/usr/bin/env bash
# Texts copied in other programs become clips: one clip per copy with its date and the title of
# the window it came from, a repeated copy stores nothing, a text copied again after another one
# is stored again, and what the clipboard held before the start is no clip.
# Screenshot: the build folder's Testing/e2e_capture_text.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"

# Before the start the clipboard already holds a text; joining at the start must not take it.
capture_copy "$CLIPBOARD_OWNER" UTF8_STRING="$(capture_file held 'Held before the start')"
held_out="$COPY_OUT"
"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 & tessaro=$!
e2e_wait_for "the main window" e2e_has_window 'Clipboard Assistant'
capture_wait_clips 1

# A copy in an editor offering plain and rich text; rich text is not wanted ("SaveHTML" is off).
title='Notes – Editor ✎'
before=$(date '+%Y-%m-%d  %H:%M:%S')
capture_copy "$CLIPBOARD_OWNER" --title "$title" --active \
    UTF8_STRING="$(capture_file hello 'Hello, clipboard\nsecond line')" \
    text/rtf="$(capture_file hello.rtf '{\\rtf1 Hello, \\b clipboard\\b0\\par second line}')"
capture_wait_served 1
capture_wait_clips 2
after=$(date '+%Y-%m-%d  %H:%M:%S')
! grep -q '^served text/rtf' "$COPY_OUT" || e2e_fail "the rich text was read with SaveHTML off"

# The same text again from another copy of the editor: read, but not stored again.
capture_copy_text 'Hello, clipboard\nsecond line' --title "$title" --active
# a, b, a: each differs from the one before it.
capture_copy_text 'alpha' --title "$title" --active
capture_copy_text 'beta' --title "$title" --active
capture_copy_text 'alpha' --title "$title" --active
capture_wait_clips 5
capture_screenshot capture_text
! grep -q '^served' "$held_out" || e2e_fail "the start read the clipboard it found"
capture_stop $tessaro

rows=$(sqlite3 "$DATA/qvclips.db" \
    "select cSet || '|' || cRTFsw || '|' || cSource || '|' || cRTF || '|' || cText from cTbl
     where cKey > 1 order by cKey")
expected="qv_clips|N|$title| |Hello, clipboard
second line
qv_clips|N|$title| |alpha
qv_clips|N|$title| |beta
qv_clips|N|$title| |alpha"
[ "$rows" = "$expected" ] || e2e_fail "clips are:
$rows"
date=$(sqlite3 "$DATA/qvclips.db" "select cDate from cTbl where cKey = 2")
[[ "$date" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ \ [0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] ||
    e2e_fail "date of the clip: '$date'"
[[ ! "$date" < "$before" && ! "$date" > "$after" ]] ||
    e2e_fail "date $date is not between $before and $after"
echo "capture text: ok"
