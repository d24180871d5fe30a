#!/usr/bin/env bash
# Rich text with a real browser (Debian's Chromium): a selection copied from a page keeps its link
# and bold as the clip's rich text ("SaveHTML" on), and a rich-text clip of a word processor put
# back by a double-click pastes into the page's editable area with its bold and its colour (the
# page reports what it received in its title). Screenshot: Testing/e2e_browser_rich_text.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"

capture_settings SaveHTML=Y DisplayTooltips=N
# A word processor's clip, stored before the start: bold words and red words.
capture_store_clip 'bold and red' \
    '{\rtf1\ansi{\colortbl;\red200\green0\blue0;}{\b bold} and {\cf1 red}\par}'
capture_start_window

# The page selects its first paragraph once loaded, and after a copy puts the caret into its
# editable area, empty; whatever is pasted there shows in the title as HTML.
cat >"$E2E_ROOT/page.html" <<'PAGE'
<!DOCTYPE html><html><head><meta charset="utf-8"><title>Loading</title></head><body>
<p id="source">Read <a href="https://example.org/doc">the <b>manual</b></a> now</p>
<div id="editable" contenteditable="true" style="border:1px solid;min-height:40px"></div>
<script>
const editable = document.getElementById('editable');
editable.addEventListener('input', () => { document.title = 'Pasted:' + editable.innerHTML; });
document.addEventListener('copy', () => setTimeout(() => { editable.focus(); }, 100));
window.addEventListener('load', () => {
  const range = document.createRange();
  range.selectNodeContents(document.getElementById('source'));
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  document.title = 'Selected';
});
</script></body></html>
PAGE
capture_start_browser "$E2E_ROOT/page.html" 760
page=$(e2e_wait_window '^Selected - Chromium$')

xdotool windowactivate --sync "$page" key ctrl+c
capture_wait_clips 3
capture_expect "the browser copy's text and rich text flag" "Y|Read the manual now" \
    "select cRTFsw || '|' || cText from cTbl order by cKey desc limit 1"
rtf=$(capture_query "select cRTF from cTbl order by cKey desc limit 1")
grep -qF '{\field{\*\fldinst HYPERLINK "https://example.org/doc"}{\fldrslt ' <<<"$rtf" ||
    e2e_fail "no link in the stored RTF: $rtf"
grep -qE '\\b manual' <<<"$rtf" || e2e_fail "no bold in the stored RTF: $rtf"
capture_screenshot browser_rich_text

# The word processor's clip is line 1 now; a double-click puts it back, and the browser pastes it.
xdotool windowactivate --sync "$window"
capture_click 250 71 2
e2e_wait_for "the clip put back with HTML" sh -c \
    "xclip -o -selection clipboard -t TARGETS | grep -qx text/html"
xdotool windowactivate --sync "$page" key ctrl+v
e2e_wait_for "the paste in the page" sh -c "xdotool getwindowname $page | grep -q '^Pasted:'"
pasted=$(xdotool getwindowname "$page")
grep -qE '<(b|strong)>bold</(b|strong)>|font-weight: (bold|700);?[^>]*>bold<' <<<"$pasted" ||
    e2e_fail "the browser got no bold: $pasted"
grep -qF 'rgb(200, 0, 0)' <<<"$pasted" || e2e_fail "the browser got no colour: $pasted"
grep -qF '>red<' <<<"$pasted" || e2e_fail "the browser got no red words: $pasted"
echo "PASS"
