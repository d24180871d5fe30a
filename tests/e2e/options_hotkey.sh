#!/usr/bin/env bash
# The show-window hotkey and the options window with real key presses. With "showWin" = 393283
# (Ctrl+Alt+C) Tessaro takes the key at start: pressed in another program's window it brings
# Tessaro to the front, pressed while Tessaro is in front it minimises it. Then another program
# holds Ctrl+Alt+C first: the start drops the hotkey without a word, and recording Ctrl+Alt+C in
# the options window's hotkey field tells the user it is in use; once approved, the settings file
# holds "showWin" 0. Without that program, the field registers the key again and the approval
# stores 393283. The field also records the hotkey Tessaro itself holds, which works again once
# the options are approved. After a change of keyboard layout the hotkey is where its letter went.
# A screenshot of the options window: Testing/e2e_options_window.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
source "$(dirname "$0")/options_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_helper HOTKEY_HOLDER hotkey_holder

window_state_is() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: $2"; }
setting() { sed -n "s/^$1 = \(.*\)\r\$/\1/p" "$DATA/tessaro.ini"; }

# start_tessaro: sets $tessaro and $window.
start_tessaro() {
    "$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
    tessaro=$!
    window=$(e2e_wait_window 'Clipboard Assistant')
    e2e_wait_for "Tessaro in front" active_is "$window"
}

# other_program_in_front: another program's window has the focus.
other_program_in_front() {
    if [ -z "${other:-}" ] || ! e2e_has_window '^Another program$'; then
        xmessage -title 'Another program' -geometry 300x100+800+600 'Some other program' \
            >>"$E2E_ROOT/xmessage.log" 2>&1 &
        other=$(e2e_wait_window '^Another program$')
    fi
    xdotool windowactivate --sync "$other"
    e2e_wait_for "the other program in front" active_is "$other"
}

# The hotkey field of the options window, at its place in the window's container.
hotkey_field() { click_options 90 390; }
# hotkey_label: a digest of the text beside the field as drawn now (text 1021 of the container,
# at 166, 392 in the window; the geometry counts from the frame's edges, 1 and 20 pixels out).
hotkey_label() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(e2e_geometry "$options")"
    e2e_grab_screen 220x18+$((X - 1 + 166))+$((Y - 20 + 392)) | md5sum
}
hotkey_label_changed() { [ "$(hotkey_label)" != "$1" ]; }

# answer_box <title> <text>: waits for the box in the dialog log and on screen, then presses
# Return in it and waits for it to go.
answer_box() {
    e2e_wait_for "the box \"$2\"" grep -qxF "$(printf '%s\t%s' "$1" "$2")" "$TESSARO_DIALOG_LOG"
    e2e_wait_for "the box \"$2\" on screen" box_in_front
    local box
    box=$(xdotool getactivewindow)
    xdotool key Return
    e2e_wait_for "the box \"$2\" to close" sh -c "! xprop -id $box WM_STATE 2>/dev/null | grep -q Normal"
}
# A box of Tessaro's has the focus: a window that is neither the main window, the options window
# nor the other program's.
box_in_front() {
    local active
    active=$(xdotool getactivewindow 2>/dev/null) || return 1
    [ "$active" != "$window" ] && [ "$active" != "${options:-}" ] && [ "$active" != "${other:-}" ]
}

capture_settings showWin=393283

# The hotkey taken at start brings Tessaro to the front from another program, and minimises it
# when Tessaro is in front; pressed again, Tessaro is back. Holding it does not make the window
# flip back and forth.
start_tessaro
other_program_in_front
xdotool key ctrl+alt+c
e2e_wait_for "Tessaro in front after the hotkey" active_is "$window"
xdotool key ctrl+alt+c
e2e_wait_for "Tessaro minimised by the hotkey" window_state_is "$window" Iconic
xdotool key ctrl+alt+c
e2e_wait_for "Tessaro restored by the hotkey" window_state_is "$window" Normal
e2e_wait_for "Tessaro in front again" active_is "$window"
# Held down, the key repeats: one hold is one press all the same. The key is held for two
# seconds or more, well past the first repeats, while the window's states are noted: the length
# of the hold is part of the test, not a wait.
: >"$E2E_ROOT/held_states"
flipped() {
    xprop -id "$window" WM_STATE | grep -o -e Normal -e Iconic >>"$E2E_ROOT/held_states" || true
    [ "$(uniq "$E2E_ROOT/held_states" | wc -l)" -gt 2 ]
}
xdotool keydown ctrl+alt+c
held_steady=yes
e2e_never_within 2 flipped || held_steady=no
xdotool keyup ctrl+alt+c
[ "$held_steady" = yes ] ||
    e2e_fail "the window flipped while the key was held: $(uniq "$E2E_ROOT/held_states" | tr '\n' ' ')"
e2e_wait_for "Tessaro minimised by the held hotkey" window_state_is "$window" Iconic
xdotool key ctrl+alt+c
e2e_wait_for "Tessaro restored after the hold" window_state_is "$window" Normal
capture_stop $tessaro
[ "$(setting showWin)" = 393283 ] || e2e_fail "showWin is $(setting showWin) after a plain run"

# The field records the hotkey Tessaro holds: pressed there, Ctrl+Alt+C reaches the field, whose
# label then describes it, and neither minimises nor raises the main window. Once the options
# are approved the key is the hotkey again.
start_tessaro
open_options
label=$(hotkey_label)
hotkey_field
xdotool key ctrl+alt+c
e2e_wait_for "the label describing the recorded key" hotkey_label_changed "$label"
active_is "$options" || e2e_fail "the hotkey pressed in the field left the options window"
window_state_is "$window" Normal || e2e_fail "the hotkey pressed in the field minimised Tessaro"
approve
other_program_in_front
xdotool key ctrl+alt+c
e2e_wait_for "Tessaro in front after the hotkey recorded again" active_is "$window"
capture_stop $tessaro
[ "$(setting showWin)" = 393283 ] || e2e_fail "showWin is $(setting showWin) after a plain run"

# Another program holds Ctrl+Alt+C before Tessaro starts: the start says nothing and runs without
# the hotkey.
"$HOTKEY_HOLDER" c ctrl alt >"$E2E_ROOT/holder.out" 2>>"$E2E_ROOT/holder.log" &
holder=$!
e2e_wait_for "the other program's grab" grep -qx ready "$E2E_ROOT/holder.out"
: >"$TESSARO_DIALOG_LOG"
start_tessaro
[ ! -s "$TESSARO_DIALOG_LOG" ] || e2e_fail "the start said: $(cat "$TESSARO_DIALOG_LOG")"

# Recording Ctrl+Alt+C in the hotkey field: the other program lets the press through to the field,
# and the registration finds the key in use.
open_options
hotkey_field
xdotool key ctrl+alt+c
e2e_wait_for "the press through the other program" grep -qx pressed "$E2E_ROOT/holder.out"
answer_box Error 'Unable to register HotKey'
answer_box '' 'checkHotKey FAILED 1'
approve
e2e_wait_for "the main window usable again" active_is "$window"
[ "$(setting showWin)" = 0 ] || e2e_fail "showWin is $(setting showWin) after the key was in use"
# The other program still has the key: Tessaro does not come to the front.
other_program_in_front
xdotool key ctrl+alt+c
# Nothing marks a key rightly not taken: the other program is watched for a second.
other_left_front() { ! active_is "$other"; }
e2e_never_within 1 other_left_front || e2e_fail "Tessaro took a key another program holds"

# Once the other program is gone, the field takes the key and the approval stores it; the key
# then works from another program at once.
kill "$holder"
wait "$holder" 2>/dev/null || true
open_options
hotkey_field
xdotool key ctrl+alt+c
sleep 0.5  # for the picture only: the field and its label redrawn
capture_screenshot options_window
approve
[ "$(setting showWin)" = 393283 ] || e2e_fail "showWin is $(setting showWin) after recording"
other_program_in_front
xdotool key ctrl+alt+c
e2e_wait_for "Tessaro in front after the recorded hotkey" active_is "$window"
capture_stop $tessaro

# Another keyboard layout puts the letter on another key (German: Y and Z change places): the
# hotkey follows the letter, also when the layout changes while Tessaro runs.
sed -i 's|^showWin = .*\r$|showWin = 393305\r|' "$DATA/tessaro.ini"  # Ctrl+Alt+Y
start_tessaro
setxkbmap de
other_program_in_front
xdotool key ctrl+alt+z
e2e_never_within 1 other_left_front || e2e_fail "the key where Y was before answered as the hotkey"
xdotool key ctrl+alt+y
e2e_wait_for "Tessaro in front after Ctrl+Alt+Y on a German keyboard" active_is "$window"
capture_stop $tessaro
echo "options and hotkey: ok"
