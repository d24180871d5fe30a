#!/usr/bin/env bash
# Pictures copied in other programs: xclip's 800x600 PNG becomes a picture clip titled
# "Image 800x600" whose stored bytes are a JPEG of that size (a PNG once "UsePNG" is on), shown
# fitted on light grey on the "Image" tab; a program that offers a text beside its picture gives
# a text clip; 21 pictures of one size within a second from one window ("SupressDuplicates" on)
# make the program show the loop message and end, with the first of them stored; the looping
# program, which copies again each time it has been read, is read no more while the message waits.
# Screenshot: the build folder's Testing/e2e_capture_picture.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_settings SupressDuplicates=Y SaveImages=Y UsePNG=N
capture_start
window=$(e2e_wait_window 'Clipboard Assistant')

picture="$E2E_ROOT/picture.png"
convert -size 800x600 gradient:navy-gold -fill white -draw 'circle 400,300 400,150' "$picture"
# stored_picture <key>: format and size of the clip's stored picture.
stored_picture() {
    capture_query "select writefile('$E2E_ROOT/stored$1', cImage) from cTbl where cKey = $1" \
        >/dev/null
    identify -format '%m %wx%h' "$E2E_ROOT/stored$1"
}
# light_grey_pixels: pixels of the main window in the picture box's background colour.
light_grey_pixels() {
    import -window "$window" png:- 2>/dev/null |
        convert png:- -fill black +opaque '#F0F0F0' -fill white -opaque '#F0F0F0' \
            -format '%[fx:round(mean*w*h)]' info:
}
grey_before=$(light_grey_pixels)

# An image viewer's copy: the picture alone.
xclip -quiet -selection clipboard -t image/png -i "$picture" 2>>"$E2E_ROOT/copies.log" &
capture_wait_clips 2
[ "$(capture_query "select cImageSW, substr(cText, 1, 13), cRTFsw from cTbl where cKey = 2")" = \
    "Y|Image 800x600|N" ] || e2e_fail "the picture clip is: $(capture_query \
    "select cImageSW, cText, cRTFsw from cTbl where cKey = 2")"
[ "$(stored_picture 2)" = "JPEG 800x600" ] || e2e_fail "stored picture: $(stored_picture 2)"
# 530x170 of light grey around a 227x170 picture: about 51,000 more pixels of it than before.
shown_fitted() { [ "$(light_grey_pixels)" -gt $((grey_before + 45000)) ]; }
e2e_wait_for "the picture fitted into the picture box" shown_fitted
capture_screenshot capture_picture

# A program that offers a text beside its picture: the text is captured.
capture_copy "$CLIPBOARD_OWNER" UTF8_STRING="$(capture_file caption 'Caption beside a picture')" \
    image/png="$picture"
capture_wait_served 1
capture_wait_clips 3
[ "$(capture_query "select cImageSW, cText from cTbl where cKey = 3")" = \
    "N|Caption beside a picture" ] || e2e_fail "text and picture gave: $(capture_query \
    "select cImageSW, cText from cTbl where cKey = 3")"
capture_stop $tessaro

# "UsePNG" on: the same picture is stored as a PNG.
sed -i 's|^UsePNG = .*\r$|UsePNG = Y\r|' "$DATA/tessaro.ini"
"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
tessaro=$!
window=$(e2e_wait_window 'Clipboard Assistant')
capture_running "$window"
xclip -quiet -selection clipboard -t image/png -i "$picture" 2>>"$E2E_ROOT/copies.log" &
capture_wait_clips 4
[ "$(stored_picture 4)" = "PNG 800x600" ] || e2e_fail "stored with UsePNG: $(stored_picture 4)"

# Pictures of one size from one window, started at the beginning of a second so that 21 fall
# into it: the first is stored, the next 19 are dropped, the 21st ends the program. A machine
# too busy for that crosses into the next second, which starts the count again with one more
# stored picture: the program then ends at the 21st picture of that second. The reader does not
# wait for the captures, so it may have read many more by the time the 21st is captured.
convert -size 64x48 xc:teal "$E2E_ROOT/small.png"
# Until the wall clock's next second: the count is per second, so this is the test's timing.
sleep "0.$(printf '%09d' $((1000000000 - 10#$(date +%N))))"
capture_copy "$CLIPBOARD_OWNER" --title 'Picture Loop' --active --retake 100000 \
    image/png="$E2E_ROOT/small.png"
e2e_wait_for "the loop message" grep -q 'Duplicate Clip Loop detected' "$E2E_ROOT/dialogs.log"
read_at_message=$(grep -c '^served image/png' "$COPY_OUT")
e2e_answer_box Return
e2e_expect_exit $tessaro 0 "the loop did not end Tessaro"
grep -qF "Tessaro	Duplicate Clip Loop detected. Program paused to avoid data corruption." \
    "$E2E_ROOT/dialogs.log" || e2e_fail "boxes shown: $(cat "$E2E_ROOT/dialogs.log")"
read_pictures=$(grep -c '^served image/png' "$COPY_OUT")
stored=$(capture_query "select count(*) from cTbl where cSource = 'Picture Loop'")
seconds=$(capture_query "select count(distinct cDate) from cTbl where cSource = 'Picture Loop'")
titles=$(capture_query "select distinct substr(cText, 1, 12) from cTbl where cSource = 'Picture Loop'")
[ "$stored" = "$seconds" ] && [ "$titles" = "Image 64x48 " ] ||
    e2e_fail "loop clips: $(capture_query "select cDate, cText from cTbl where cSource = 'Picture Loop'")"
[ "$stored" = 1 ] || echo "the pictures spanned $stored seconds"
[ "$read_pictures" -ge $((20 + stored)) ] ||
    e2e_fail "the program ended after $read_pictures pictures"
# Collecting went off before the message: the program kept copying while it waited, and was read
# no more (a read already under way then may have finished).
[ "$read_pictures" -le $((read_at_message + 1)) ] ||
    e2e_fail "$((read_pictures - read_at_message)) pictures were read while the message waited"
echo "capture picture: ok"
