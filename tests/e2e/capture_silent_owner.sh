#!/usr/bin/env bash
# A clipboard owner that never answers: Tessaro asks once, gives up, and stays usable meanwhile
# (a click on the File menu opens it while the owner is still silent); nothing is stored, and
# the next copy from a program that answers is captured as usual.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"

"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 & tessaro=$!
e2e_wait_for "the main window" e2e_has_window 'Clipboard Assistant'
window=$(e2e_window 'Clipboard Assistant')
capture_wait_clips 1

windows_shown() { xdotool search --onlyvisible --classname tessaro | wc -l; }
menu_shown() { [ "$(windows_shown)" -gt "$shown_before" ]; }
shown_before=$(windows_shown)
now_ms() { echo $(($(date +%s%N) / 1000000)); }

"$CLIPBOARD_OWNER" --silent UTF8_STRING="$(capture_file silent 'Never handed over')" \
    >"$E2E_ROOT/silent.out" 2>>"$E2E_ROOT/copies.log" &
until grep -q '^owner ' "$E2E_ROOT/silent.out"; do sleep 0.005; done
changed=$(now_ms)
# The File menu sits at the left end of the menu bar.
xdotool mousemove --window "$window" 20 10 click 1
until menu_shown; do
    [ $(($(now_ms) - changed)) -lt 5000 ] || e2e_fail "the File menu did not open"
    sleep 0.005
done
opened=$(($(now_ms) - changed))
echo "File menu open ${opened} ms after the clipboard change"
# Waiting on the owner the way Qt's own clipboard read does would freeze the window for 5 s;
# 2 s tells a freeze from a response on a loaded machine (the speed itself is the bench's).
[ "$opened" -le 2000 ] || e2e_fail "the window did not respond for ${opened} ms"
xdotool key Escape
e2e_wait_for "Tessaro to ask the silent owner" grep -q '^ignored TARGETS' "$E2E_ROOT/silent.out"

capture_copy_text 'Answered in time'
capture_wait_clips 2
capture_stop $tessaro
[ "$(grep -c '^ignored' "$E2E_ROOT/silent.out")" = 1 ] ||
    e2e_fail "asked the silent owner more than once: $(cat "$E2E_ROOT/silent.out")"
texts=$(sqlite3 "$DATA/qvclips.db" "select cText from cTbl where cKey > 1 order by cKey")
[ "$texts" = "Answered in time" ] || e2e_fail "clips are:
$texts"
echo "capture silent owner: ok"
