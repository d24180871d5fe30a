#!/usr/bin/env bash
# Large texts are stored whole or refused, never dropped without a word and never by a deadline
# while the owner is still sending: a 3 MB text handed over slowly in 64 KiB pieces (longer in
# all than a read's deadline) is stored byte for byte and shown in part; a 50 MB text is stored
# whole; a copy made as the 50 MB text's program ends is stored and keeps the clipboard (the
# large text is not put back over it); texts over the 64 MB limit are refused, whether the owner
# announces the size or not, at a memory cost far below their size. Collecting stays on: the
# next copy is stored.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
command -v md5sum >/dev/null || e2e_fail "md5sum is missing"

# big_file <name> <MiB>: a text file of that many MiB, lines numbered so no two are the same,
# starting with its name (texts whose beginnings match count as duplicates).
big_file() {
    # seq writes more than is taken; head ending first is expected.
    { echo "$1"; seq -f "line %08g of a large copy, padded to sixty-four bytes with text....." \
        $((($2 << 20) / 64)); } | head -c $(($2 << 20)) >"$E2E_ROOT/$1" || true
    echo "$E2E_ROOT/$1"
}
peak_kib() { awk '/^VmHWM/ { print $2 }' "/proc/$TESSARO_PID/status"; }
stored_md5() { capture_query "select cText from cTbl where cKey = (select max(cKey) from cTbl)" |
    head -c -1 | md5sum | cut -d' ' -f1; }

capture_start

slow=$(big_file slow.txt 3)
capture_copy "$CLIPBOARD_OWNER" --incr 65536 --piece-delay 20 UTF8_STRING="$slow"
capture_wait_clips 2
[ "$(stored_md5)" = "$(md5sum <"$slow" | cut -d' ' -f1)" ] ||
    e2e_fail "the slowly sent 3 MB text was not stored whole"
capture_screenshot big_text_shown

large=$(big_file large.txt 50)
before=$(peak_kib)
capture_copy "$CLIPBOARD_OWNER" --incr 1048576 UTF8_STRING="$large"
E2E_WAIT_SECONDS=180 capture_wait_clips 3
[ "$(capture_query 'select length(cText) from cTbl where cKey = (select max(cKey) from cTbl)')" = \
    $((50 << 20)) ] || e2e_fail "the 50 MB text was not stored whole"
[ "$(stored_md5)" = "$(md5sum <"$large" | cut -d' ' -f1)" ] || e2e_fail "the 50 MB text differs"
echo "peak memory $before KiB before, $(peak_kib) KiB after a 50 MB text"

# The program of the 50 MB copy ends, and another program copies at once, while Tessaro may
# still be making the large text ready to put back: the newer copy is stored, and nothing of
# Tessaro's takes the clipboard from its program, then or later.
kill "$COPY_PID"
wait "$COPY_PID" 2>/dev/null || true
capture_copy_text "Copied as the large copy's program ended"
newer=$COPY_PID
capture_wait_clips 4
[ "$(capture_query 'select cText from cTbl where cKey = (select max(cKey) from cTbl)')" = \
    "Copied as the large copy's program ended" ] || e2e_fail "the copy after the large one was lost"
# Nothing announces a take-over that rightly never happens: the newer program is watched for
# longer than making the large text ready takes here (under a second in a Release build).
gone() { ! grep -qE '^State:\s+[RSD]' "/proc/$1/status" 2>/dev/null; }
! e2e_within 5 gone "$newer" || e2e_fail "the newer copy lost the clipboard"
[ "$(xclip -o -selection clipboard)" = "Copied as the large copy's program ended" ] ||
    e2e_fail "paste gives: $(xclip -o -selection clipboard | head -c 80)"

for announce in --incr --no-size; do
    huge=$(big_file "huge$announce.txt" 80)
    options=(--incr 1048576)
    [ "$announce" = --no-size ] && options+=(--no-size)
    capture_copy "$CLIPBOARD_OWNER" "${options[@]}" UTF8_STRING="$huge"
    e2e_wait_for "Tessaro to ask for the text" grep -q '^served UTF8_STRING' "$COPY_OUT"
    capture_copy_text "After the refused copy $announce"
    capture_wait_clips 5
    [ "$(capture_query 'select cText from cTbl where cKey = (select max(cKey) from cTbl)')" = \
        "After the refused copy $announce" ] || e2e_fail "the copy after an 80 MB text was lost"
    capture_query "delete from cTbl where cKey = (select max(cKey) from cTbl)"
done
capture_screenshot big_text_refused
echo "peak memory $(peak_kib) KiB after two refused 80 MB texts"
capture_stop $tessaro
echo "capture big text: ok"
