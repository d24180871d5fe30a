#!/usr/bin/env bash
# Copies made in native Wayland programs under sway become clips, each with the title of the
# window that had the focus as its source: a text copied by wl-copy in a terminal (foot), a PNG
# picture copied by wl-copy, a text copied with Ctrl+C in a text editor (Mousepad), and a
# browser's copy (Chromium on Wayland: plain text beside HTML and the page's address) kept with
# its link and bold as the clip's rich text ("SaveHTML" on), the page's address as its source.
# A password manager's copy (its text with the secret hint, offered by wayland_copy) leaves no
# trace; the next copy is stored.
# Tessaro's own window is an X11 one on Xwayland and has not the focus while they copy: sway
# hands the clipboard to Xwayland only while an X11 window has it, so these copies reach
# Tessaro only through the Wayland clipboard itself.
# Screenshot: the build folder's Testing/e2e_wayland_capture.png.
source "$(dirname "$0")/wayland_lib.sh"
wl_start "$1"
capture_init "$1"
capture_settings SaveHTML=Y SaveImages=Y UsePNG=N DisplayTooltips=N
wl_own "$DATA"
capture_start

terminal='Notes – Terminal ✎'
wl_terminal "$terminal"
wl_focus '[app_id="foot"]' '.app_id == "foot"'

# A text, as a person pipes it into wl-copy in that terminal.
text='Copied on Wayland
second line: Grüße — 東京'
printf '%s' "$text" | wl_as_user wl-copy
capture_wait_clips 2
capture_expect "the terminal's copy" "N|$terminal|$text" \
    "select cRTFsw || '|' || cSource || '|' || cText from cTbl where cKey = 2"

# A picture: an image viewer's copy offers the PNG alone.
picture="$E2E_ROOT/picture.png"
convert -size 800x600 gradient:navy-gold -fill white -draw 'circle 400,300 400,150' "$picture"
wl_as_user wl-copy --type image/png <"$picture"
capture_wait_clips 3
capture_expect "the picture clip" "Y|$terminal|Image 800x600" \
    "select cImageSW || '|' || cSource || '|' || substr(cText, 1, 13) from cTbl where cKey = 3"
capture_query "select writefile('$E2E_ROOT/stored.jpg', cImage) from cTbl where cKey = 3" >/dev/null
[ "$(identify -format '%m %wx%h' "$E2E_ROOT/stored.jpg")" = "JPEG 800x600" ] ||
    e2e_fail "the stored picture is: $(identify "$E2E_ROOT/stored.jpg" 2>&1)"

# An editor's copy: typed, all selected, Ctrl+C; the source is the title sway shows for it.
wl_editor "$E2E_ROOT/notes.txt"
wl_focus '[app_id="mousepad"]' '.app_id == "mousepad"'
wl_type 'Typed in the editor'
e2e_wait_for "the typing in the editor" wl_editor_changed
wl_ctrl a
wl_ctrl c
capture_wait_clips 4
editor=$(wl_focused_title)
capture_expect "the editor's copy" "N|$editor|Typed in the editor" \
    "select cRTFsw || '|' || cSource || '|' || cText from cTbl where cKey = 4"
[[ "$editor" == *"notes.txt - Mousepad" ]] || e2e_fail "the editor's title is '$editor'"

# A browser's copy: the page selects its paragraph once loaded; Ctrl+C in the browser.
cat >"$E2E_ROOT/page.html" <<'PAGE'
<!DOCTYPE html><html><head><meta charset="utf-8"><title>Loading</title></head><body>
<p id="source">Read <a href="https://example.org/doc">the <b>manual</b></a> now</p>
<script>
window.addEventListener('load', () => {
  const range = document.createRange();
  range.selectNodeContents(document.getElementById('source'));
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  document.title = 'Selected';
});
</script></body></html>
PAGE
wl_browser "$E2E_ROOT/page.html" Selected
wl_focus '[app_id="chromium"]' '.app_id == "chromium"'
wl_ctrl c
capture_wait_clips 5
# A browser names the page it was copied from; that address is the clip's source (its line
# break, kept as the browser's header ends it, left out).
capture_expect "the browser's copy" "Y|file://$E2E_ROOT/page.html|Read the manual now" \
    "select cRTFsw || '|' || replace(replace(cSource, char(13), ''), char(10), '') || '|' ||
     cText from cTbl where cKey = 5"
rtf=$(capture_query "select cRTF from cTbl where cKey = 5")
grep -qF '{\field{\*\fldinst HYPERLINK "https://example.org/doc"}{\fldrslt ' <<<"$rtf" ||
    e2e_fail "no link in the stored rich text: $rtf"
grep -qE '\\b manual' <<<"$rtf" || e2e_fail "no bold in the stored rich text: $rtf"

# A password manager's copy: its text offered with the secret hint. Nothing of it is stored, and
# the next ordinary copy is.
capture_helper WAYLAND_COPY wayland_copy
wl_spawn secret "$(wl_reachable "$WAYLAND_COPY")" 'text/plain;charset=utf-8' 'hunter2 secret' \
    x-kde-passwordManagerHint secret
secret_offered() { wl_types | grep -qx x-kde-passwordManagerHint; }
e2e_wait_for "the secret on the clipboard" secret_offered
printf 'after the secret' | wl_as_user wl-copy
capture_wait_clips 6
capture_expect "the copy after the secret" "after the secret|0" \
    "select (select cText from cTbl where cKey = (select max(cKey) from cTbl)) || '|' ||
     (select count(*) from cTbl where cText like '%hunter2%')"

capture_screenshot wayland_capture
capture_stop "$tessaro"
echo "capture on Wayland: ok"
