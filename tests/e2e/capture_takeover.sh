#!/usr/bin/env bash
# A copy outlives the program that made it: a program copies and ends, and paste still gives
# what it copied, with the formats its clip keeps (the rich text too with "SaveHTML" on), served
# by Tessaro; the clip is stored once. A program that empties the clipboard on purpose and ends
# leaves it empty.
# Screenshot: the build folder's Testing/e2e_capture_takeover.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_settings SaveHTML=Y
capture_start

# clipboard_has <target> <file>: the clipboard hands over exactly the file's bytes as target.
clipboard_has() { xclip -o -selection clipboard -t "$1" 2>/dev/null | cmp -s - "$2"; }
clipboard_targets() { xclip -o -selection clipboard -t TARGETS 2>/dev/null || true; }

rtf='{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Kept \\b after\\b0  the end\\par}'
clips=1
# <name> <rich text: yes|no>: what is copied, and whether the rich text is on offer.
for copy in "letter yes" "note no"; do
    set -- $copy
    text="$(capture_file "$1" "$1 kept\nafter its program ended")"
    offers=(UTF8_STRING="$text")
    [ "$2" = yes ] && offers+=(text/rtf="$(capture_file "$1.rtf" "$rtf")")
    capture_copy "$CLIPBOARD_OWNER" --title "$1 - Editor" --active "${offers[@]}"
    capture_wait_served 1
    clips=$((clips + 1))
    capture_wait_clips $clips
    [ "$2" = no ] || e2e_wait_for "the rich text to be read" grep -q '^served text/rtf' "$COPY_OUT"
    # The program ends as a closed terminal does: its connection goes, its window with it.
    kill "$COPY_PID"
    wait "$COPY_PID" 2>/dev/null || true
    e2e_wait_for "the $1 text back on the clipboard" clipboard_has UTF8_STRING "$text"
    targets=$(clipboard_targets)
    grep -qx UTF8_STRING <<<"$targets" || e2e_fail "$1: targets are: $targets"
    if [ "$2" = yes ]; then
        for target in text/rtf application/rtf text/richtext; do
            grep -qx "$target" <<<"$targets" || e2e_fail "$1: no $target in: $targets"
            clipboard_has "$target" "$E2E_ROOT/$1.rtf" || e2e_fail "$1: $target differs"
        done
    else
        ! grep -q rtf <<<"$targets" || e2e_fail "$1: rich text offered: $targets"
    fi
    [ "$1" = letter ] && capture_screenshot capture_takeover
done

# A program that empties the clipboard on purpose once its copy was read, then ends.
cleared="$(capture_file cleared 'copied, then cleared')"
capture_copy "$CLIPBOARD_OWNER" --clear-after 1 UTF8_STRING="$cleared"
e2e_wait_for "the clipboard to be cleared" grep -q '^cleared' "$COPY_OUT"
wait "$COPY_PID" || e2e_fail "the clearing program failed"
capture_wait_clips $((clips + 1))
# The clear follows the stored copy: for a second after it, nothing may come back (nothing
# marks that it rightly does not, so the clipboard is watched).
clipboard_refilled() { [ -n "$(clipboard_targets)" ]; }
e2e_never_within 1 clipboard_refilled ||
    e2e_fail "the cleared clipboard holds: $(clipboard_targets)"
capture_stop $tessaro

counts=$(sqlite3 "$DATA/qvclips.db" "select count(*) || '|' || cText from cTbl where cKey > 1
    group by cText order by min(cKey)")
expected="1|letter kept
after its program ended
1|note kept
after its program ended
1|copied, then cleared"
[ "$counts" = "$expected" ] || e2e_fail "clips are:
$counts"
echo "capture takeover: ok"
