#!/usr/bin/env bash
# A clipboard owner that never answers: Tessaro asks once, gives up, and stays usable meanwhile
# (a click on the File menu opens it while the owner is still silent); nothing is stored, and
# the next copy from a program that answers is captured as usual. A series of 20 silent owners
# in a row does not freeze the window either: the File menu opens within a second meanwhile.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"

"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 & tessaro=$!
window=$(e2e_wait_window 'Clipboard Assistant')
capture_running "$window"
capture_wait_clips 1

windows_shown() { xdotool search --onlyvisible --classname tessaro | wc -l; }
menu_shown() { [ "$(windows_shown)" -gt "$shown_before" ]; }
shown_before=$(windows_shown)
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# owner_ready <output file>: waits until that owner has the clipboard, looking every 5 ms: the
# time until the menu opens is measured from here.
owner_ready() {
    local deadline=$((SECONDS + ${E2E_WAIT_SECONDS:-60}))
    until grep -q '^owner ' "$1"; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "timed out waiting for the owner of $1"
        sleep 0.005
    done
}
# Clicks the File menu (at the left end of the menu bar) and sets $opened to the milliseconds
# from $1 until it shows.
open_file_menu_since() {
    xdotool mousemove --window "$window" 20 10 click 1
    until menu_shown; do
        [ $(($(now_ms) - $1)) -lt 5000 ] || e2e_fail "the File menu did not open"
        sleep 0.005
    done
    opened=$(($(now_ms) - $1))
}

"$CLIPBOARD_OWNER" --silent UTF8_STRING="$(capture_file silent 'Never handed over')" \
    >"$E2E_ROOT/silent.out" 2>>"$E2E_ROOT/copies.log" &
owner_ready "$E2E_ROOT/silent.out"
open_file_menu_since "$(now_ms)"
echo "File menu open ${opened} ms after the clipboard change"
# Waiting on the owner the way Qt's own clipboard read does would freeze the window for 5 s;
# 2 s tells a freeze from a response on a loaded machine (the speed itself is the bench's).
[ "$opened" -le 2000 ] || e2e_fail "the window did not respond for ${opened} ms"
xdotool key Escape
e2e_wait_for "Tessaro to ask the silent owner" grep -q '^ignored TARGETS' "$E2E_ROOT/silent.out"
e2e_wait_for "the File menu to close" test "$(windows_shown)" -le "$shown_before"

# Each owner of the series takes the clipboard from the one before, which then ends.
silent_series() {
    local i
    for i in $(seq 1 20); do
        "$CLIPBOARD_OWNER" --silent UTF8_STRING="$(capture_file "series$i" "Silent $i")" \
            >"$E2E_ROOT/series$i.out" 2>>"$E2E_ROOT/copies.log" &
        owner_ready "$E2E_ROOT/series$i.out"
        # The series' pace, not a wait: the next owner comes 100 ms after this one took over.
        sleep 0.1
    done
}
silent_series & series=$!
e2e_wait_for "the series to be under way" test -s "$E2E_ROOT/series5.out"
open_file_menu_since "$(now_ms)"
echo "File menu open ${opened} ms after the click, 20 silent owners in a row"
[ -s "$E2E_ROOT/series20.out" ] && e2e_fail "the series ended before the menu was tried"
[ "$opened" -le 1000 ] || e2e_fail "the window froze for ${opened} ms during the series"
xdotool key Escape
wait $series

capture_copy_text 'Answered in time'
capture_wait_clips 2
capture_stop $tessaro
[ "$(grep -c '^ignored' "$E2E_ROOT/silent.out")" = 1 ] ||
    e2e_fail "asked the silent owner more than once: $(cat "$E2E_ROOT/silent.out")"
texts=$(sqlite3 "$DATA/qvclips.db" "select cText from cTbl where cKey > 1 order by cKey")
[ "$texts" = "Answered in time" ] || e2e_fail "clips are:
$texts"
echo "capture silent owner: ok"
