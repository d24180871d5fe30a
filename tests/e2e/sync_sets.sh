#!/usr/bin/env bash
# A set "shared" synchronised between two devices on this machine, each with its own home,
# display, Tessaro and Syncthing (two real Syncthings on loopback ports, introduced through
# their REST APIs, sharing one folder). A chooses the folder through the window's popup and
# folder requester, B has it in its settings before its start. Then, as people use it: a copy
# on A reaches B's database and list, its rich text and a picture byte for byte; a note edited
# on B and the clip thrown away on A end the same on both; both edit one note while their
# Syncthings are paused and end with the same note; B's Tessaro is stopped while A copies five
# times and gets all five once when it starts again; a damaged file planted in the folder is
# skipped with a note in the status line while the next copy still arrives.
# Screenshot: the build folder's Testing/e2e_sync_sets.png (B's window).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/syncthing_lib.sh"
source "$(dirname "$0")/sync_lib.sh"
sync_start "$1"
clipboard_owner="$(cd "$(dirname "$TESSARO")" && pwd)/tests/e2e/clipboard_owner"
[ -x "$clipboard_owner" ] || e2e_fail "clipboard_owner is not built: $clipboard_owner"
shots="$(cd "$(dirname "$TESSARO")" && pwd)/Testing"

# The engine alone first: a file written on A is replicated to B.
printf 'plain file' >"$SYNC_A/probe.txt"
e2e_wait_for "the plain file on B" sh -c "[ \"\$(cat '$SYNC_B/probe.txt' 2>/dev/null)\" = 'plain file' ]"

# Both devices: a set "shared" holding one clip of their own, active, rich text kept.
for device in A B; do
    dev_first_run "$device"
    dev_query "$device" "insert into Sets (setName) values ('shared');
        insert into cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText)
        values ('2026-12-15  10:00:00', 'shared', 'N', 'N', 'N', 'Writer', ' ', 'seed $device')"
    dev_setting "$device" ActiveClipSet shared
    dev_setting "$device" SaveHTML Y
done
mkdir -p "$SYNC_A/shared" "$SYNC_B/shared"
dev_setting B SyncFolder.shared "$SYNC_B/shared"
dev_start A
dev_start B

# The texts of a device's set, sorted, comma-separated; both_answer: both answer the query so.
texts_sql="select group_concat(t, ',') from (select rtrim(cText) as t from cTbl where cSet = 'shared' order by t)"
both_answer() { dev_answers A "$1" "$2" && dev_answers B "$1" "$2"; }
# both_hold <texts>: waits until each device's set holds exactly these texts.
both_hold() {
    e2e_within "${E2E_WAIT_SECONDS:-60}" both_answer "$1" "$texts_sql" ||
        e2e_fail "wanted '$1' on both: A has '$(dev_query A "$texts_sql")', B has '$(dev_query B "$texts_sql")'"
}

# A through its window: the "Clip Sets" tab, the set's line (the newest set, on top), the
# popup's "Synchronise Set with Folder..." and the folder typed into the requester.
dev_click A 342 274
dev_click A 200 330
dev_click A 200 330 3
dev A e2e_wait_menus 1
dev A xdotool key Down Down Down Down Return
chooser=$(dev A e2e_wait_window 'Synchronise Set with Folder')
dev A xdotool windowactivate --sync "$chooser" key ctrl+a
dev A xdotool type --delay 10 "$SYNC_A/shared"
dev A xdotool key Return
e2e_wait_for "A's choice in its settings" \
    grep -qF "SyncFolder.shared = $SYNC_A/shared" "$E2E_ROOT/A/home/.local/share/Orvanta/Tessaro/tessaro.ini"
# Each device's own clip was written to the folder when it was chosen; both reach the other.
both_hold "seed A,seed B"

# A copy on A: in B's database and at the top of B's list, as the command line lists it.
dev A sh -c "printf 'hello from A' | xclip -quiet -selection clipboard 2>/dev/null &"
both_hold "hello from A,seed A,seed B"
listed_first() { [ "$(dev B "$TESSARO" --list 1 | cut -f 3)" = "$1" ]; }
e2e_wait_for "the copy at the top of B's list" listed_first 'hello from A'

# Rich text beside its text, and a picture: the same bytes on B.
printf '%s' '{\rtf1\ansi Hello, {\b bold} world\par}' >"$E2E_ROOT/rich.rtf"
printf 'Hello, bold world' >"$E2E_ROOT/rich.txt"
dev A "$clipboard_owner" UTF8_STRING="$E2E_ROOT/rich.txt" text/rtf="$E2E_ROOT/rich.rtf" \
    >"$E2E_ROOT/owner.out" 2>>"$E2E_ROOT/copies.log" &
both_hold "Hello, bold world,hello from A,seed A,seed B"
rich_sql="select cRTFsw || '|' || hex(cRTF) from cTbl where cText = 'Hello, bold world'"
expected_rich="Y|$(xxd -p "$E2E_ROOT/rich.rtf" | tr -d '\n' | tr a-f A-F)"
e2e_wait_for "the rich text whole on both" both_answer "$expected_rich" "$rich_sql"

convert -size 320x200 gradient:navy-gold -fill white -draw 'circle 160,100 160,40' "$E2E_ROOT/picture.png"
dev A sh -c "xclip -quiet -selection clipboard -t image/png -i '$E2E_ROOT/picture.png' 2>/dev/null &"
picture_sql="select count(*) || '|' || hex(cImage) from cTbl where cSet = 'shared' and cImageSW = 'Y'"
e2e_wait_for "the picture on A" dev_answers A 1 \
    "select count(*) from cTbl where cSet = 'shared' and cImageSW = 'Y' and length(cImage) > 0"
picture_a=$(dev_query A "$picture_sql")
e2e_wait_for "the picture whole on B" dev_answers B "$picture_a" "$picture_sql"
mkdir -p "$shots"
dev B import -window root "$shots/e2e_sync_sets.png" 2>/dev/null || true

# line_of <A|B> <text>: the line of the device's list that shows the clip (newest key on top).
line_of() {
    dev_query "$1" "select count(*) from cTbl where cSet = 'shared' and cKey >
        (select cKey from cTbl where cSet = 'shared' and cText = '$2')"
}
# choose <A|B> <text>: clicks the clip's line and waits until it is drawn selected.
choose() {
    local line window="SYNC_WINDOW_$1"
    line=$(line_of "$1" "$2")
    dev_click "$1" 250 $((52 + 19 * line))
    dev "$1" e2e_wait_selected "${!window}" "$line"
}
# note <A|B> <text> <note>: the note box of the device's note button, typed into.
note() {
    choose "$1" "$2"
    dev_click "$1" 59 228
    local box
    box=$(dev "$1" e2e_wait_window '^Tessaro$')
    dev "$1" xdotool windowactivate --sync "$box" key ctrl+a
    dev "$1" xdotool type --delay 10 "$3"
    dev "$1" xdotool key Return
    e2e_wait_for "$1's note" dev_answers "$1" "$3" "select cNote from cTbl where cText = '$2'"
}
note_sql() { echo "select cNote from cTbl where cSet = 'shared' and cText = '$1'"; }

# A note edited on B reaches A; then A throws the clip away, and it leaves B's set too.
note B 'hello from A' 'note from B'
e2e_wait_for "B's note on A" dev_answers A 'note from B' "$(note_sql 'hello from A')"
choose A 'hello from A'
dev_click A 59 147
all="Hello, bold world,Image 320x200,seed A,seed B"
both_hold "$all"
dev_answers A 'hello from A' "select cText from cTbl where cSet = 'qv_trash'" ||
    e2e_fail "A's thrown-away clip is not in its trash"

# Both edit one note while their Syncthings are paused; together again, they agree.
st_pause_folder A tessaro
st_pause_folder B tessaro
note A 'seed A' 'edited on A'
note B 'seed A' 'edited on B'
# Apart, each keeps its own.
dev_answers A 'edited on A' "$(note_sql 'seed A')" || e2e_fail "A heard from B while apart"
st_resume_folder A tessaro
st_resume_folder B tessaro
agreed() {
    local a b
    a=$(dev_query A "$(note_sql 'seed A')")
    b=$(dev_query B "$(note_sql 'seed A')")
    [ "$a" = "$b" ] && { [ "$a" = 'edited on A' ] || [ "$a" = 'edited on B' ]; }
}
e2e_wait_for "one note for 'seed A' on both" agreed

# B's Tessaro is stopped; A copies five times; B, started again, gets all five, once each.
dev_stop B
for n in 1 2 3 4 5; do
    dev A sh -c "printf 'copy $n of five' | xclip -quiet -selection clipboard 2>/dev/null &"
    e2e_wait_for "copy $n on A" dev_answers A 1 "select count(*) from cTbl where cText = 'copy $n of five'"
done
dev_start B arriving
all="Hello, bold world,Image 320x200,copy 1 of five,copy 2 of five,copy 3 of five,copy 4 of five,copy 5 of five,seed A,seed B"
both_hold "$all"

# A damaged file in the folder: skipped with a note in the status line (yellow), nothing else
# lost, and the next copy still arrives.
printf '{"format": 1, "text": "half' >"$SYNC_A/shared/0123456789abcdef_damaged_1.json"
noted() { [ "$(dev_pixel "$1" 2 263)" = FFFF00 ]; }
e2e_wait_for "the skipped file noted on A" noted A
e2e_wait_for "the skipped file noted on B" noted B
dev A sh -c "printf 'after the damage' | xclip -quiet -selection clipboard 2>/dev/null &"
both_hold "${all/Image 320x200,/Image 320x200,after the damage,}"
dev B import -window root "$shots/e2e_sync_sets.png" 2>/dev/null || true
