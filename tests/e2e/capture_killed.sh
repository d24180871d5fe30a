#!/usr/bin/env bash
# Tessaro killed outright (SIGKILL) in the middle of a flood of copies loses no clip it had
# committed and leaves a sound file: every clip another connection saw stored before the kill
# is there afterwards, and the engine's integrity check finds nothing wrong.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"

capture_start

# Another program reads the stored clips over and over, as a backup would, and notes each one
# it saw committed.
seen="$E2E_ROOT/seen.txt"
: >"$seen"
(
    while [ ! -e "$E2E_ROOT/stop-watching" ]; do
        capture_query "select cKey || '|' || cText from cTbl" >>"$seen" 2>/dev/null || true
    done
) &
watcher=$!
seen_flood() { sort -u "$seen" | grep -c '|flood ' || true; }

# Copies follow each other without waiting for Tessaro; once some are seen stored, a few more
# go, and the kill falls while the last ones are being read and stored.
copies=0
while [ "$(seen_flood)" -lt 20 ] && [ $copies -lt 300 ]; do
    copies=$((copies + 1))
    capture_copy "$CLIPBOARD_OWNER" UTF8_STRING="$(capture_file "flood$copies" "flood $copies")"
done
for _ in 1 2 3; do
    copies=$((copies + 1))
    capture_copy "$CLIPBOARD_OWNER" UTF8_STRING="$(capture_file "flood$copies" "flood $copies")"
done
kill -KILL $TESSARO_PID
e2e_expect_exit $TESSARO_PID 137 "SIGKILL did not end Tessaro"
touch "$E2E_ROOT/stop-watching"
wait $watcher
[ "$(seen_flood)" -ge 20 ] || e2e_fail "fewer than 20 stored copies were seen before the kill"

# The file as the kill left it, log beside it included, read by a new connection.
[ "$(sqlite3 "$DATA/qvclips.db" 'PRAGMA integrity_check')" = ok ] ||
    e2e_fail "the file is damaged: $(sqlite3 "$DATA/qvclips.db" 'PRAGMA integrity_check')"
sqlite3 "$DATA/qvclips.db" "select cKey || '|' || cText from cTbl" | sort -u >"$E2E_ROOT/after.txt"
sort -u "$seen" >"$E2E_ROOT/seen-sorted.txt"
lost=$(comm -23 "$E2E_ROOT/seen-sorted.txt" "$E2E_ROOT/after.txt")
[ -z "$lost" ] || e2e_fail "clips seen stored before the kill are gone:
$lost"
echo "killed after $copies copies: $(grep -c '|flood ' "$E2E_ROOT/seen-sorted.txt") clips seen" \
    "stored before, $(grep -c '|flood ' "$E2E_ROOT/after.txt") kept"
