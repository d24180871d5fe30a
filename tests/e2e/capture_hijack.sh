#!/usr/bin/env bash
# A program that rewrites the same text over and over ("SupressDuplicates" on): the thirtieth
# rewrite switches collecting off and the status line reads "Clipboard Hijack" (white on red);
# later copies are left alone. The tray menu switches collecting on again: what the clipboard
# holds then is no capture, the next copy is.
# Screenshot: the build folder's Testing/e2e_capture_hijack.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_settings SupressDuplicates=Y
e2e_tray_host

"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 & tessaro=$!
window=$(e2e_wait_window 'Clipboard Assistant')
capture_running "$window"
capture_wait_clips 1

# Pure red pixels of the main window: the status line's background in the hijack state.
red_pixels() {
    import -window "$window" png:- 2>/dev/null |
        convert png:- -fill black +opaque '#FF0000' -channel R -separate \
            -format '%[fx:round(mean*w*h)]' info:
}
hijack_shown() { [ "$(red_pixels)" -gt $((calm + 1000)) ]; }
calm=$(red_pixels)

# One copy and 29 rewrites of it, each read before the next: not yet a hijack.
capture_copy "$CLIPBOARD_OWNER" --retake 29 UTF8_STRING="$(capture_file same 'Buy now!')"
capture_wait_served 30
capture_wait_clips 2
! hijack_shown || e2e_fail "collecting went off after 29 rewrites"
# The thirtieth.
capture_copy_text 'Buy now!'
e2e_wait_for "the hijack state" hijack_shown
capture_screenshot capture_hijack

# Collecting is off: a new copy is not read; switching on (tray menu, third item) keeps it out.
capture_copy "$CLIPBOARD_OWNER" UTF8_STRING="$(capture_file ignored 'Copied while off')"
ignored_out="$COPY_OUT"
icon=$(e2e_tray_icon)
eval "$(xdotool getwindowgeometry --shell "$icon")"
# The menu is one more window of the program.
windows_shown() { xdotool search --onlyvisible --classname tessaro | wc -l; }
menu_shown() { [ "$(windows_shown)" -gt "$shown_before" ]; }
shown_before=$(windows_shown)
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
e2e_wait_for "the tray menu" menu_shown
capture_screenshot capture_hijack_tray_menu
xdotool key Down Down Down Return
capture_copy_text 'Copied after switching on'
capture_wait_clips 3
! grep -q '^served' "$ignored_out" || e2e_fail "a copy was read while collecting was off"
capture_stop $tessaro

texts=$(sqlite3 "$DATA/qvclips.db" "select cText from cTbl where cKey > 1 order by cKey")
[ "$texts" = "Buy now!
Copied after switching on" ] || e2e_fail "clips are:
$texts"
echo "capture hijack: ok"
