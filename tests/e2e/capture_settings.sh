#!/usr/bin/env bash
# Settings that shape the capture: with "SaveHTML" on, a rich text offer is stored as the clip's
# rich text; a program named in "omitFrom" is not captured at all (decided by its program file:
# the same owner under another file name is captured).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_settings SaveHTML=Y omitFrom=clipboard_owner
# The same helper under a name that is not excluded.
cp "$CLIPBOARD_OWNER" "$E2E_ROOT/wordpad"

"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 & tessaro=$!
e2e_wait_for "the main window" e2e_has_window 'Clipboard Assistant'
capture_wait_clips 1

# The excluded program's copy is left alone: not even read.
capture_copy "$CLIPBOARD_OWNER" --title 'Password Vault' --active \
    UTF8_STRING="$(capture_file secret 'correct horse battery staple')"
excluded_out="$COPY_OUT"

rtf='{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Plain \\b bold\\b0  words\\par}'
capture_copy "$E2E_ROOT/wordpad" --title 'Letter - WordPad' --active \
    UTF8_STRING="$(capture_file letter 'Plain bold words')" \
    text/rtf="$(capture_file letter.rtf "$rtf")"
capture_wait_served 1
capture_wait_clips 2
grep -q '^served text/rtf' "$COPY_OUT" || e2e_fail "the rich text was not read"
! grep -q '^served' "$excluded_out" || e2e_fail "the excluded program's copy was read"
capture_stop $tessaro

rows=$(sqlite3 "$DATA/qvclips.db" \
    "select cRTFsw || '|' || cSource || '|' || cText || '|' || cRTF from cTbl where cKey > 1")
[ "$rows" = "Y|Letter - WordPad|Plain bold words|$(cat "$E2E_ROOT/letter.rtf")" ] ||
    e2e_fail "clips are:
$rows"
echo "capture settings: ok"
