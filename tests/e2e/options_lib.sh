# The options window driven as a person does, on top of lib.sh. Source it after lib.sh; the main
# window's id is in $window.

active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# options_menu_open: the menu on screen is the Options menu: its left edge lies under the
# Options title, 78 pixels into the window (Edit's menu starts at 40, Exit's at 139).
options_menu_open() {
    local id left WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    left=$X
    for id in $(xdotool search --onlyvisible --classname tessaro 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [ $((X - left)) -gt 60 ] && [ $((X - left)) -lt 110 ] && return 0
    done
    return 1
}

# open_options: "Select options", the first item of the Options menu (File, then three menus to
# the left round the bar). Sets $options.
open_options() {
    xdotool windowactivate --sync "$window"
    e2e_wait_menus 0
    xdotool mousemove --window "$window" 20 10 click 1
    e2e_wait_menus 1
    xdotool key Left Left Left
    e2e_wait_for "the Options menu" options_menu_open
    xdotool key Return
    options=$(e2e_wait_window '^Tessaro Options$')
    e2e_wait_for "the options window in front" active_is "$options"
}

# Controls of the options window, at their places in its container (at 10, 10).
click_options() { xdotool mousemove --window "$options" $((10 + $1)) $((10 + $2)) click 1; }
approve() {
    click_options 184 433
    e2e_wait_for "the options window to close" sh -c "! xdotool search --onlyvisible --name '^Tessaro Options\$'"
}
