#!/usr/bin/env bash
# Backups and restores with the real program, through the File menu, its input box and file
# requesters, one after another as a person works: a backup into slot 3 is a database with the
# same clips; two more copies; the restore of slot 3 brings the backup's clips back (a
# double-click on the top line puts the backup's newest clip on the clipboard, which xclip
# reads); a text file named ".dbk" and a backup cut in half are refused, backed out, and the
# database file stays byte for byte; a damaged ".dbkm" prior database is backed out and
# Tessaro keeps collecting; an empty file chosen as alternate database becomes the library in
# use, and the next start opens it again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
e2e_first_run
capture_query "delete from cTbl"
capture_store_clip one
capture_store_clip two

start() { capture_start_window; }
click() { capture_click "$@"; }
file_item() { capture_file_item "$@"; }
backup_item() { file_item 173; }
restore_item() { file_item 195; }
prior_item() { file_item 217; }
alternate_item() { file_item 241; }
choose() { capture_choose_file "$@"; }
answer() { capture_answer "$@"; }
texts() { sqlite3 "$1" "select group_concat(cText, ',') from (select cText from cTbl where cSet = 'qv_clips' order by cKey)"; }
fingerprint() { { cat "$DATA/qvclips.db"; cat "$DATA/qvclips.db-wal" 2>/dev/null || true; } | sha256sum; }

start
# Backup into slot 3.
backup_item
box=$(e2e_wait_window '^Tessaro$')
xdotool windowactivate --sync "$box"
xdotool type 3
xdotool key Return
answer "Backup completed successfully"
[ "$(texts "$DATA/qvclips_3.dbk")" = "one,two" ] || e2e_fail "the backup holds: $(texts "$DATA/qvclips_3.dbk")"
[ "$(stat -c %a "$DATA/qvclips_3.dbk")" = 600 ] || e2e_fail "the backup is readable by others"

# Two more copies, then the backup restored.
capture_copy_text three
capture_copy_text four
e2e_wait_for "the two copies" sh -c "[ \"\$(sqlite3 '$DATA/qvclips.db' \"select count(*) from cTbl where cText in ('three', 'four')\")\" = 2 ]"
restore_item
choose "Please select database to restore" "$DATA/qvclips_3.dbk"
e2e_wait_for "the restored clips" sh -c "[ \"\$(sqlite3 '$DATA/qvclips.db' \"select group_concat(cText, ',') from (select cText from cTbl where cSet = 'qv_clips' order by cKey)\")\" = one,two ]"
# The list shows the backup's clips: its top line is "two".
click 250 52 2
e2e_wait_for "the top line on the clipboard" sh -c '[ "$(xclip -selection clipboard -o)" = two ]'
capture_screenshot database_restored

# Files that are no clip database: refused, backed out, the database file untouched.
printf 'just some words\n' >"$DATA/words.dbk"
head -c "$(($(stat -c %s "$DATA/qvclips_3.dbk") / 2))" "$DATA/qvclips_3.dbk" >"$DATA/cut.dbk"
for bad in words.dbk cut.dbk; do
    before=$(fingerprint)
    restore_item
    choose "Please select database to restore" "$DATA/$bad"
    answer "The restored database does not appear to be a valid qvclips database."
    answer "The Restore was backed out.  $DATA/$bad"
    [ "$(fingerprint)" = "$before" ] || e2e_fail "the database file changed after $bad"
    [ "$(texts "$DATA/qvclips.db")" = "one,two" ] || e2e_fail "clips after $bad: $(texts "$DATA/qvclips.db")"
done

# A damaged prior database is backed out as well, and Tessaro goes on collecting.
cp "$DATA/cut.dbk" "$DATA/original.dbkm"
prior_item
choose "Please select prior database to restore" "$DATA/original.dbkm"
answer "The restored database does not appear to be a valid qvclips database."
answer "The Restore was backed out.  $DATA/original.dbkm"
kill -0 "$tessaro" 2>/dev/null || e2e_fail "Tessaro ended"
capture_copy_text "after the prior restore"
e2e_wait_for "the copy stored" sh -c "[ \"\$(sqlite3 '$DATA/qvclips.db' \"select count(*) from cTbl where cText = 'after the prior restore'\")\" = 1 ]"

# An empty file as alternate database: a new library, in use at once and after a restart.
mkdir -p "$E2E_ROOT/elsewhere"
: >"$E2E_ROOT/elsewhere/work.db"
alternate_item
choose "Please select alternate database to use" "$E2E_ROOT/elsewhere/work.db"
capture_copy_text "into the alternate"
e2e_wait_for "the copy in the alternate" sh -c "[ \"\$(sqlite3 '$E2E_ROOT/elsewhere/work.db' \"select count(*) from cTbl where cText = 'into the alternate'\")\" = 1 ]"
capture_stop $tessaro
grep -qxF "clipDatFile = $E2E_ROOT/elsewhere/work.db"$'\r' "$DATA/tessaro.ini" ||
    e2e_fail "the settings: $(grep clipDat "$DATA/tessaro.ini")"
start
click 250 52 2
e2e_wait_for "the alternate's clip listed again" \
    sh -c '[ "$(xclip -selection clipboard -o)" = "into the alternate" ]'
capture_stop $tessaro
echo "database maintenance: ok"
