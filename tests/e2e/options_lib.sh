# The options window driven as a person does, on top of lib.sh. Source it after lib.sh; the main
# window's id is in $window.

active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# open_options: "Select options", the first item of the Options menu (File, then three menus to
# the left round the bar). Sets $options.
open_options() {
    xdotool windowactivate --sync "$window"
    xdotool mousemove --window "$window" 20 10 click 1
    sleep 0.3
    xdotool key Left Left Left
    sleep 0.3
    xdotool key Return
    e2e_wait_for "the options window" e2e_has_window '^Tessaro Options$'
    options=$(e2e_window '^Tessaro Options$')
    e2e_wait_for "the options window in front" active_is "$options"
}

# Controls of the options window, at their places in its container (at 10, 10).
click_options() { xdotool mousemove --window "$options" $((10 + $1)) $((10 + $2)) click 1; }
approve() {
    click_options 184 433
    e2e_wait_for "the options window to close" sh -c "! xdotool search --onlyvisible --name '^Tessaro Options\$'"
}
