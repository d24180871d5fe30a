#!/usr/bin/env bash
# Clips put back from Tessaro's list under sway reach native Wayland programs: a plain clip
# double-clicked in the list is what wl-paste reads, with no rich form on offer, and what Ctrl+V
# pastes into a text editor on Wayland (Mousepad) once the editor has the focus; a rich clip
# double-clicked is offered as plain text, as its RTF and as HTML with its bold and colour.
# Putting clips back stores nothing new. Tessaro's window is an X11 one on Xwayland, clicked
# with xdotool as on X11. Screenshot: the build folder's Testing/e2e_wayland_copy_back.png.
source "$(dirname "$0")/wayland_lib.sh"
wl_start "$1"
capture_init "$1"
capture_settings SaveHTML=Y DisplayTooltips=N
wl_own "$DATA"
plain='Plain clip put back
with a second line: Grüße'
rtf='{\rtf1\ansi{\colortbl;\red200\green0\blue0;}{\b bold} and {\cf1 red}\par}'
# Line 1 of the list: the plain clip; line 0, the newest: a word processor's rich clip.
capture_store_clip "$plain"
capture_store_clip 'bold and red' "$rtf"
printf '%s' "$rtf" >"$E2E_ROOT/stored.rtf"

pasted="$E2E_ROOT/pasted.txt"
wl_editor "$pasted"
capture_start_window
tessaro_window='.window_properties.class == "Tessaro" and (.name | test("Clipboard Assistant"))'
wl_is_focused "$tessaro_window" || e2e_fail "Tessaro's window did not get the focus"

# The rich clip: a double-click on its line.
capture_click 250 52 2
offers_html() { wl_types | grep -qx text/html; }
e2e_wait_for "the rich clip on the clipboard with its HTML" offers_html
[ "$(wl_paste --type text/plain)" = 'bold and red' ] ||
    e2e_fail "the rich clip's text is: $(wl_paste --type text/plain)"
wl_paste --type text/rtf >"$E2E_ROOT/pasted.rtf"
cmp -s "$E2E_ROOT/pasted.rtf" "$E2E_ROOT/stored.rtf" || e2e_fail "the RTF offered is:
$(cat "$E2E_ROOT/pasted.rtf")"
wl_paste --type text/html >"$E2E_ROOT/pasted.html"
for part in 'font-weight:700' 'color:#c80000' '>bold<' '>red<'; do
    grep -qF "$part" "$E2E_ROOT/pasted.html" || e2e_fail "the HTML lacks $part:
$(cat "$E2E_ROOT/pasted.html")"
done
capture_screenshot wayland_copy_back

# The plain clip: a double-click on its line (the rich clip put back stays at the top), once
# the last click can no longer count towards it.
capture_lines_clicked 0
capture_click 250 71 2
e2e_wait_for "the plain clip on the clipboard" wl_paste_is "$plain"
types=$(wl_types)
! grep -qE '^text/(html|rtf)' <<<"$types" || e2e_fail "the plain clip offers a rich form: $types"
# A person goes to the editor and pastes; what the editor saves is what it received.
wl_focus '[app_id="mousepad"]' '.app_id == "mousepad"'
wl_ctrl v
e2e_wait_for "the paste in the editor" wl_editor_changed
wl_ctrl s
e2e_wait_for "the editor to save" wl_editor_saved
[ "$(cat "$pasted")" = "$plain" ] || e2e_fail "the editor pasted:
$(cat "$pasted")"

capture_stop "$tessaro"
[ "$(capture_query 'select count(*) from cTbl')" = 3 ] ||
    e2e_fail "clips after putting back: $(capture_query 'select cKey, cText from cTbl')"
echo "copy back on Wayland: ok"
