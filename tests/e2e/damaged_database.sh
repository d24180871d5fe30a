#!/usr/bin/env bash
# A clip database that is damaged or foreign is explained and left as it is: a file that is not
# a database, and a library cut short, each get a question naming the file and the reason; the
# answer No ends Tessaro with the file byte for byte as it was and no log or journal beside it.
# A library that lost its Sets table gets it back from its clips' set names, with a word, and
# starts as usual with every clip.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
db="$DATA/qvclips.db"
e2e_first_run
logged() { grep -qF "$1" "$E2E_ROOT/dialogs.log"; }

# answer_no_and_expect_unchanged <what> <reason>: starts Tessaro on the damaged file, says No to
# its question and checks the file.
answer_no_and_expect_unchanged() {
    local before
    before=$(md5sum <"$db")
    : >"$E2E_ROOT/dialogs.log"
    "$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
    local started=$!
    e2e_wait_for "the question on $1" logged "The file $db cannot be used as a Tessaro library: $2"
    logged "The file has been left as it is." || e2e_fail "the question does not say so: $1"
    e2e_answer_box n
    e2e_expect_exit $started 0 "No did not end Tessaro ($1)"
    [ "$(md5sum <"$db")" = "$before" ] || e2e_fail "the $1 was changed"
    [ ! -e "$db-wal" ] && [ ! -e "$db-journal" ] || e2e_fail "a log was left beside the $1"
}

cp "$db" "$E2E_ROOT/library.db"
head -c 8192 /dev/urandom >"$db"
answer_no_and_expect_unchanged "file of noise" "file is not a database"

head -c 1024 "$E2E_ROOT/library.db" >"$db"
answer_no_and_expect_unchanged "cut library" "database disk image is malformed"

cp "$E2E_ROOT/library.db" "$db"
sqlite3 "$db" "insert into cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText)
    values ('2026-12-01  10:00:00', 'Jo''s notes', 'N', 'N', 'N', ' ', ' ', 'kept 1'),
           ('2026-12-01  10:00:01', 'Recipes', 'N', 'N', 'N', ' ', ' ', 'kept 2');
    drop table Sets;"
: >"$E2E_ROOT/dialogs.log"
"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
tessaro=$!
e2e_wait_for "the word on the rebuilt sets" logged "had lost its list of sets"
e2e_answer_box Return
e2e_wait_for "the main window" e2e_has_window 'Clipboard Assistant'
sets=$(sqlite3 "$db" "select group_concat(setName, '|') from (select setName from Sets order by setName)")
for name in "Jo's notes" Recipes qv_clips; do
    case "|$sets|" in *"|$name|"*) ;; *) e2e_fail "set $name was not rebuilt: $sets" ;; esac
done
[ "$(sqlite3 "$db" "select count(*) from cTbl where cText like 'kept %'")" = 2 ] ||
    e2e_fail "clips were lost"
kill -TERM $tessaro
e2e_expect_exit $tessaro 0 "Tessaro did not end with 0"
echo "damaged database: ok"
