#!/usr/bin/env bash
# A full disk at exit never empties the settings file: Tessaro runs with its data folder on a
# small file system, the disk fills up while it runs, and it is ended as a session end does. The
# save that fails leaves tessaro.ini byte for byte as it was ("omitFrom" and all), and the next
# start, with room again, reads it as before. Skipped (77) where no file system can be mounted.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_settings omitFrom=KeePassXC
mkdir "$E2E_ROOT/aside"
cp -a "$DATA/." "$E2E_ROOT/aside/"
if ! mount -t tmpfs -o size=4m,mode=0700 tmpfs "$DATA" 2>/dev/null; then
    echo "no permission to mount a small file system here: skipped"
    exit 77
fi
trap 'umount -l "$DATA" 2>/dev/null; e2e_stop' EXIT
cp -a "$E2E_ROOT/aside/." "$DATA/"
before=$(md5sum <"$DATA/tessaro.ini")

capture_start
capture_copy_text "copied before the disk filled up"
capture_wait_clips 2
dd if=/dev/zero of="$DATA/filler" bs=64k 2>/dev/null || true
[ "$(df --output=avail "$DATA" | tail -n 1 | tr -d ' ')" -lt 64 ] || e2e_fail "the disk is not full"
kill -TERM $tessaro
e2e_expect_exit $tessaro 0 "SIGTERM on a full disk did not end Tessaro with 0"
[ "$(md5sum <"$DATA/tessaro.ini")" = "$before" ] || e2e_fail "the settings file was changed:
$(cat "$DATA/tessaro.ini")"

rm "$DATA/filler"
"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
tessaro=$!
e2e_wait_for "the main window" e2e_has_window 'Clipboard Assistant'
kill -TERM $tessaro
e2e_expect_exit $tessaro 0 "the start after the full disk did not end with 0"
grep -q "^omitFrom = KeePassXC" "$DATA/tessaro.ini" || e2e_fail "omitFrom was lost"
[ "$(capture_query "select count(*) from cTbl where cText = 'copied before the disk filled up'")" = 1 ] ||
    e2e_fail "the clip stored before the disk filled up was lost"
echo "settings on a full disk: ok"
