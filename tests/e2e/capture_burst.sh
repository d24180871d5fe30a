#!/usr/bin/env bash
# Bursts of quick copies ("SupressDuplicates" on): 300 copies 5 ms apart from one program, each
# through a new window with a text of its own, then one more copy a second later; then the same
# with no pause between the copies. Notices that queue up behind a read are read once, for the
# newest content: each burst's last copy is stored, collecting stays on (no "Clipboard Hijack"),
# and the copy after the burst is stored too.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_settings SupressDuplicates=Y
capture_start

newest_is() { [ "$(capture_query 'select cText from cTbl order by cKey desc limit 1')" = "$1" ]; }
last_two() { capture_query 'select cText from cTbl order by cKey desc limit 2'; }
stored_after_burst() { [ "$(last_two)" = "After $BURST
$BURST 300" ]; }
# burst <gap in ms> <name>: the burst, then one more copy a second later; both last copies are
# stored.
burst() {
    capture_copy "$CLIPBOARD_OWNER" --burst 300 "$1" UTF8_STRING="$(capture_file "$2" "$2")"
    e2e_wait_for "the burst to end" grep -q '^burst done' "$COPY_OUT"
    e2e_wait_for "the last copy of $2 to be stored" newest_is "$2 300"
    # The second after it is part of the scene, not a wait for anything: notices still queued
    # from the burst, if each were read again, would meet the same text over and over and switch
    # collecting off meanwhile.
    sleep 1
    # Read only while collecting is on.
    capture_copy_text "After $2"
    BURST="$2"
    e2e_wait_for "the last copy of $2 and the copy after it to be stored" stored_after_burst
}
burst 5 'Burst 5 ms apart'
burst 0 'Burst 0 ms apart'
capture_stop $tessaro

texts=$(sqlite3 "$DATA/qvclips.db" "select cText from cTbl where cKey > 1 order by cKey")
for last in 'Burst 5 ms apart 300' 'After Burst 5 ms apart' 'Burst 0 ms apart 300' \
    'After Burst 0 ms apart'; do
    echo "$texts" | grep -qx "$last" || e2e_fail "no clip '$last'; clips are:
$texts"
done
echo "capture burst: ok ($(echo "$texts" | wc -l) clips)"
