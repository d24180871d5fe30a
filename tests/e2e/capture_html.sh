#!/usr/bin/env bash
# A browser's copy (plain text beside text/html, no RTF) keeps its link, bold, colour and
# letters beyond Windows-1252 as the clip's rich text ("SaveHTML" on), the text panel shows them,
# and the clip put back by a double-click offers text/html again, with the link, for a browser.
# Screenshot: the build folder's Testing/e2e_capture_html.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_helper RTF_DUMP rtf_dump
capture_settings SaveHTML=Y DisplayTooltips=N
capture_start_window

# What a browser offers for a selection of a page: UTF-8 text, the HTML and the page address.
printf '%s' "<meta charset='utf-8'><p style=\"color: rgb(32, 33, 36); font-family: Arial; \
font-size: 16px;\">Read <a href=\"https://example.org/docs?a=1&amp;b=2\">the <b>manual</b></a> \
and <span style=\"color: rgb(200, 0, 0);\">red</span> <b>Grüße — 東京</b></p>" >"$E2E_ROOT/page.html"
printf 'Read the manual and red Grüße — 東京' >"$E2E_ROOT/page.txt"
printf 'https://example.org/page' >"$E2E_ROOT/page.url"
capture_copy "$CLIPBOARD_OWNER" --title 'Manual – Web Browser' --active \
    UTF8_STRING="$E2E_ROOT/page.txt" text/html="$E2E_ROOT/page.html" \
    chromium/x-source-url="$E2E_ROOT/page.url"
capture_wait_served 1
capture_wait_clips 2
grep -q '^served text/html' "$COPY_OUT" || e2e_fail "the HTML was not read"
capture_expect "the browser copy's rich text flag and text" "Y|Read the manual and red Grüße — 東京" \
    "select cRTFsw || '|' || cText from cTbl where cKey = 2"
capture_query "select cRTF from cTbl where cKey = 2" >"$E2E_ROOT/stored.rtf"
grep -qF '{\field{\*\fldinst HYPERLINK "https://example.org/docs?a=1&b=2"}{\fldrslt ' \
    "$E2E_ROOT/stored.rtf" || e2e_fail "no link in the stored RTF: $(cat "$E2E_ROOT/stored.rtf")"
grep -qF '\u26481?\u20140?' "$E2E_ROOT/stored.rtf" || e2e_fail "東京 is not kept as \\uN"
dump=$("$RTF_DUMP" "$E2E_ROOT/stored.rtf")
[ "$dump" = "text: Read the manual and red Grüße — 東京
bold: manual
bold: Grüße — 東京" ] || e2e_fail "the stored RTF reads as:
$dump"
# The clip is shown in the text panel: the link underlined, the bold and the red as copied.
xdotool windowactivate --sync "$window"
xdotool mousemove $((X + 600)) $((Y + 500))
sleep 0.5  # for the picture only: the window redrawn in front; nothing in it is checked
capture_screenshot capture_html

# Put back by a double-click: plain text, RTF and HTML for a browser, served by Tessaro itself.
capture_click 250 52 2
e2e_wait_for "the clip on the clipboard with its HTML" sh -c \
    "xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q -x text/html"
xclip -o -selection clipboard -t text/html >"$E2E_ROOT/pasted.html"
for part in '<a href="https://example.org/docs?a=1&amp;b=2">' 'font-weight:700' \
    'color:#c80000' '東京'; do
    grep -qF "$part" "$E2E_ROOT/pasted.html" || e2e_fail "the HTML lacks $part:
$(cat "$E2E_ROOT/pasted.html")"
done
[ "$(xclip -o -selection clipboard -t UTF8_STRING)" = "$(cat "$E2E_ROOT/page.txt")" ] ||
    e2e_fail "the text put back differs"
capture_stop $tessaro
echo "capture html: ok"
