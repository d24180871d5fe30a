#!/usr/bin/env bash
# First start on an empty home: the data folder and the clip database appear with both tables and
# both sets; a second copy brings the first to the front and ends; SIGTERM saves the settings.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 & first=$!
e2e_wait_for "the main window" e2e_has_window 'Clipboard Assistant'
e2e_wait_for "the database" test -s "$DATA/qvclips.db"

tables=$(sqlite3 "$DATA/qvclips.db" "select sql from sqlite_master where type='table' and name in ('cTbl','Sets') order by name")
expected='CREATE TABLE Sets (setName Text Unique, setID INTEGER PRIMARY KEY AUTOINCREMENT)
CREATE TABLE cTbl (cKey INTEGER PRIMARY KEY AUTOINCREMENT, cDate text, cSet text, cRTFsw text, cHTMLsw text, cImageSW text, cSource Text, cNote text, cText text, cRTF Blob, cHTML text, cImage Blob)'
[ "$tables" = "$expected" ] || e2e_fail "tables are: $tables"
sets=$(sqlite3 "$DATA/qvclips.db" "select setName from Sets order by setID" | tr '\n' ' ')
[ "$sets" = "qv_clips qv_trash " ] || e2e_fail "sets are: $sets"
[ ! -e "$DATA/tessaro.ini" ] || e2e_fail "settings written before the first save"
clips=$(sqlite3 "$DATA/qvclips.db" "select cSet || '|' || cSource || '|' || cText from cTbl")
[ "$clips" = "qv_clips|Tessaro|Tessaro, your number 1 clipboard assistant" ] ||
    e2e_fail "clips after the first start: $clips"

# A second copy: the first window comes back from minimised, the second ends at once.
window=$(e2e_wait_window 'Clipboard Assistant')
xdotool windowminimize "$window"
e2e_wait_for "the window to minimise" sh -c "xprop -id $window WM_STATE | grep -q Iconic"
"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 & second=$!
e2e_expect_exit $second 0 "second copy did not end with 0"
e2e_wait_for "the first window to come back" sh -c "xprop -id $window WM_STATE | grep -q Normal"
[ ! -e "$DATA/tessaro.ini" ] || e2e_fail "the second copy wrote the settings"
kill -0 $first || e2e_fail "first copy is gone"
e2e_screenshot first_start

kill -TERM $first
e2e_expect_exit $first 0 "SIGTERM did not end with 0"
[ "$(wc -l < "$DATA/tessaro.ini")" = 29 ] || e2e_fail "settings file has not 29 lines"
head -n 1 "$DATA/tessaro.ini" | grep -q $'^ActiveClipSet = qv_clips\r$' || e2e_fail "first line"
# A second start on the same data adds no second welcome clip.
"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 & again=$!
e2e_wait_for "the main window again" e2e_has_window 'Clipboard Assistant'
kill -TERM $again
e2e_expect_exit $again 0 "second start did not end with 0"
[ "$(sqlite3 "$DATA/qvclips.db" "select count(*) from cTbl")" = 1 ] || e2e_fail "a second welcome clip"
echo "first start: ok"
