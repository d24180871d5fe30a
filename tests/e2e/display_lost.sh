#!/usr/bin/env bash
# The X server going away under a running Tessaro (a session that dies; Ctrl+C in run.sh's
# terminal stops Xvfb as well) ends Tessaro as the end of a session does: exit code 0, the
# database closed with its log folded back (no -wal, no -shm beside it), every clip in it, the
# settings saved, the temporary page removed, and no fault report started (it would find no
# display). Called with "sigint", SIGINT reaches Tessaro as the display goes, as from a terminal.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_settings DisplayTooltips=N
capture_start
capture_copy_text 'copied before the display went'
capture_copy_text 'and the last copy'
capture_wait_clips 3
e2e_wait_for "the database's log" test -e "$DATA/qvclips.db-wal"
# Whatever the exit writes is new.
rm -f "$DATA/tessaro.ini"

if [ "${2:-}" = sigint ]; then
    kill -INT "$tessaro" "$E2E_XVFB"
else
    kill -TERM "$E2E_XVFB"
fi
ended() { ! kill -0 "$tessaro" 2>/dev/null; }
e2e_wait_for "Tessaro to end without its display" ended
e2e_expect_exit "$tessaro" 0 "Tessaro without its display"

for file in qvclips.db-wal qvclips.db-shm Tessaro_.htm; do
    [ ! -e "$DATA/$file" ] || e2e_fail "$file is left in the data folder"
done
[ "$(capture_query 'select count(*) from cTbl')" = 3 ] &&
    [ "$(capture_query 'select cText from cTbl order by cKey desc limit 2')" = "and the last copy
copied before the display went" ] ||
    e2e_fail "the database holds: $(capture_query 'select cText from cTbl')"
[ "$(wc -l <"$DATA/tessaro.ini")" = 29 ] || e2e_fail "the settings were not saved"
# The fault report is a second Tessaro, which says so when it finds no display.
! grep -q 'UNEXPECTED ERROR' "$TESSARO_DIALOG_LOG" 2>/dev/null || e2e_fail "a fault was reported"
! grep -qi 'could not connect to display' "$E2E_ROOT/tessaro.log" ||
    e2e_fail "a program was started that needs the display: $(cat "$E2E_ROOT/tessaro.log")"
echo "display lost${2:+ with $2}: ok"
