#!/usr/bin/env bash
# The command line against the real program under Xvfb, one call after another as a person
# types them: a text piped into --add becomes the clip on line 0 (database and window), --list
# --json gives it first, --copy puts an older clip on the clipboard, --show brings the
# minimised window back in front, --toggle-collecting keeps a copy out and lets the next one in,
# calls that look for Tessaro in a folder that is not the user's alone, or where another program
# listens, never reach it, and the shortcut calls follow their options as the keys do
# (--top-list refused while "TopList" is off, --reverse-case puts the newest clip reversed on
# the clipboard). Screenshot: Testing/e2e_command_line.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"

capture_settings ReverseCase=Y TopList=N
capture_store_clip "older clip"
capture_store_clip "middle clip"
capture_start_window
count() { capture_query 'select count(*) from cTbl'; }
clipboard() { xclip -o -selection clipboard 2>/dev/null; }

# --add: the text of standard input, stored and shown on line 0.
reply=$(printf 'hello from cli' | "$TESSARO" --add) || e2e_fail "--add ended with $?"
key=${reply#Stored as clip }
[ "$reply" = "Stored as clip $key" ] && [ -n "$key" ] || e2e_fail "--add said '$reply'"
[ "$(capture_query "select cText || '|' || cSource || '|' || cSet from cTbl where cKey = $key")" = \
    "hello from cli|Tessaro command line|qv_clips" ] || e2e_fail "the stored row: $(capture_query "select * from cTbl where cKey = $key")"
capture_screenshot command_line
# What line 0 of the window holds: a double-click there puts it on the clipboard.
capture_click 250 52 2
e2e_wait_for "line 0 on the clipboard" sh -c "[ \"\$(xclip -o -selection clipboard)\" = 'hello from cli' ]"

# --list --json: the new clip first, as JSON a program reads.
"$TESSARO" --list 3 --json >"$E2E_ROOT/list.json" || e2e_fail "--list ended with $?"
python3 - "$E2E_ROOT/list.json" "$key" <<'PY' || e2e_fail "the listing: $(cat "$E2E_ROOT/list.json")"
import json, sys
clips = json.load(open(sys.argv[1]))
assert [c["title"] for c in clips] == ["hello from cli", "middle clip", "older clip"], clips
assert clips[0]["key"] == sys.argv[2] and clips[0]["source"] == "Tessaro command line", clips
assert all(set(c) == {"key", "date", "title", "source", "note"} for c in clips), clips
PY
older=$(capture_query "select cKey from cTbl where cText = 'older clip'")
[ "$("$TESSARO" --list 1)" = "$key	$(capture_query "select cDate from cTbl where cKey = $key")	hello from cli" ] ||
    e2e_fail "--list 1 said '$("$TESSARO" --list 1)'"

# --copy of an older clip: on the clipboard for any program.
"$TESSARO" --copy "$older" >/dev/null || e2e_fail "--copy ended with $?"
e2e_wait_for "the older clip on the clipboard" sh -c "[ \"\$(xclip -o -selection clipboard)\" = 'older clip' ]"
set +e
message=$("$TESSARO" --copy 987654 2>&1); code=$?
set -e
[ "$code" = 1 ] && [ "$message" = "No clip with key 987654" ] || e2e_fail "--copy of no clip: $code '$message'"

# --show: the minimised window comes back, mapped and active.
xdotool windowminimize --sync "$window"
e2e_wait_for "the window to be minimised" sh -c "xprop -id $window WM_STATE | grep -q Iconic"
"$TESSARO" --show || e2e_fail "--show ended with $?"
e2e_wait_for "the window to come back" sh -c "xprop -id $window WM_STATE | grep -q Normal"
e2e_wait_for "the window to be active" sh -c "[ \$(xdotool getactivewindow) = $window ]"

# --toggle-collecting: a copy made while it is off stays out, the next one after it is on again
# is stored.
[ "$("$TESSARO" --toggle-collecting)" = "Collecting is off" ] || e2e_fail "first toggle"
clips=$(count)
printf 'copied while off' | xclip -selection clipboard
e2e_wait_for "the copy while off" sh -c "[ \"\$(xclip -o -selection clipboard)\" = 'copied while off' ]"
# Nothing marks a copy rightly left out, so the database is watched for a second (a copy let
# in is stored well within that).
count_changed() { [ "$(count)" != "$clips" ]; }
e2e_never_within 1 count_changed || e2e_fail "a copy was stored while collecting was off"
[ "$("$TESSARO" --toggle-collecting)" = "Collecting is on" ] || e2e_fail "second toggle"
printf 'copied when on again' | xclip -selection clipboard
capture_expect "the copy when on again" "copied when on again" \
    "select cText from cTbl order by cKey desc limit 1"

# Calls that must not reach this Tessaro; each would add a text if it did. Another program
# listens where the socket would be, in a folder that others may enter; and a folder where
# nobody listens.
LISTENERS=()
listen_at() {
    python3 - "$1" "$E2E_ROOT/heard" <<'PY' &
import socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1]); server.listen(4)
open(sys.argv[2] + ".ready", "w").close()
while True:
    connection, _ = server.accept()
    open(sys.argv[2], "a").write("connected\n")
    connection.close()
PY
    LISTENERS+=($!)
    e2e_wait_for "the other listener" test -e "$E2E_ROOT/heard.ready"
    rm -f "$E2E_ROOT/heard.ready"
}
clips=$(count)
uid=$(id -u)
open_folder="$E2E_ROOT/open-runtime"
mkdir -m 755 "$open_folder"
chmod 755 "$open_folder"
listen_at "$open_folder/Tessaro2-$uid.socket"
quiet_folder="$E2E_ROOT/quiet-runtime"
mkdir -m 700 "$quiet_folder"
shared_tmp="$E2E_ROOT/shared-tmp"
mkdir -p "$shared_tmp/tessaro-$uid"
chmod 777 "$shared_tmp/tessaro-$uid"
listen_at "$shared_tmp/tessaro-$uid/Tessaro2-$uid.socket"
# try <wanted message> <environment...>: an --add in that environment ends with 3 and the
# message.
try() {
    local wanted="$1"; shift
    set +e
    message=$(printf 'must not arrive' | env "$@" "$TESSARO" --add 2>&1); code=$?
    set -e
    [ "$code" = 3 ] && [ "$message" = "$wanted" ] || e2e_fail "$*: $code '$message'"
}
try "Tessaro is not running." XDG_RUNTIME_DIR="$open_folder"
try "Tessaro is not running." XDG_RUNTIME_DIR="$quiet_folder"
try "Tessaro is not asked: the folder $shared_tmp/tessaro-$uid is open to other users (mode 0777)." \
    -u XDG_RUNTIME_DIR TMPDIR="$shared_tmp"
[ ! -e "$E2E_ROOT/heard" ] || e2e_fail "another user's socket was connected to"
kill "${LISTENERS[@]}"
# A call that did reach Tessaro would add its text; the database is watched for a second.
e2e_never_within 1 count_changed || e2e_fail "a refused call reached Tessaro"
[ "$(capture_query "select count(*) from cTbl where cText = 'must not arrive'")" = 0 ] ||
    e2e_fail "a refused call's text was stored"
kill -0 "$tessaro" || e2e_fail "Tessaro ended"

# The shortcut calls, which a desktop without global keys binds to keys: each does what its key
# does, and only while its option lets the key act.
set +e
message=$("$TESSARO" --top-list 2>&1); code=$?
set -e
[ "$code" = 1 ] && [ "$message" = "Ctrl+Alt+T is not enabled in Tessaro Options." ] ||
    e2e_fail "--top-list while TopList is off: $code '$message'"
"$TESSARO" --reverse-case || e2e_fail "--reverse-case ended with $?"
e2e_wait_for "the newest clip reversed on the clipboard" \
    sh -c "[ \"\$(xclip -o -selection clipboard)\" = 'COPIED WHEN ON AGAIN' ]"

# Once Tessaro has ended, every command says it is not running.
capture_stop "$tessaro"
set +e
message=$("$TESSARO" --list 2>&1); code=$?
set -e
[ "$code" = 3 ] && [ "$message" = "Tessaro is not running." ] || e2e_fail "after the end: $code '$message'"
echo "command line: all steps passed"
