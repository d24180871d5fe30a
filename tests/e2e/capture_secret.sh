#!/usr/bin/env bash
# A password manager's copy (marked with x-kde-passwordManagerHint = "secret") is left alone:
# Tessaro reads only its hint, stores nothing, and does not keep it on the clipboard when the
# password manager ends; the next ordinary copy is stored as usual.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_settings SoundYes=Y
capture_start

capture_copy "$CLIPBOARD_OWNER" --title 'Passwords - Vault' \
    UTF8_STRING="$(capture_file password 'correct horse battery staple')" \
    x-kde-passwordManagerHint="$(capture_file hint secret)"
e2e_wait_for "Tessaro to read the hint" grep -q '^served x-kde-passwordManagerHint' "$COPY_OUT"
kill "$COPY_PID"
wait "$COPY_PID" 2>/dev/null || true
! grep -q '^served UTF8_STRING' "$COPY_OUT" || e2e_fail "the secret text was read"
# A copy outliving its program is put back on the clipboard at once; nothing marks that the
# secret rightly is not, so the clipboard is watched for a second.
clipboard_holds_something() { [ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]; }
e2e_never_within 1 clipboard_holds_something ||
    e2e_fail "the secret stayed on the clipboard: $(xclip -o -selection clipboard)"

capture_copy_text 'an ordinary copy'
capture_wait_clips 2
capture_stop $tessaro
! sqlite3 "$DATA/qvclips.db" "select cText from cTbl" | grep -q 'correct horse' ||
    e2e_fail "the secret was stored"
echo "password manager's secret: ok"
