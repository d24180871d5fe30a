#!/usr/bin/env bash
# "Import Sets..." with the real program, through the File menu and its file requester: a set
# file of the older format written here byte by byte from its record layout (a whole text in
# Windows-1252, a rich text, a picture, and an empty record), with its "clip.db" beside it in a
# folder away from the data folder, becomes the active set with those clips; a set file cut
# short and a set without any "clip.db" give their messages and change nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
e2e_first_run
capture_query "delete from cTbl"
capture_store_clip kept

OLD="$E2E_ROOT/old files"
mkdir -p "$OLD" "$E2E_ROOT/lone"
convert -size 8x6 xc:'#20c040' "png:$E2E_ROOT/picture.png"
# The records: source 69-124, date 125-143, blob number 167-172, text 185-434, type 435 (1-based,
# blank padded, 437 bytes each).
python3 - "$OLD" "$E2E_ROOT/picture.png" "$E2E_ROOT/lone" <<'PY'
import sqlite3, sys
old, picture, lone = sys.argv[1], sys.argv[2], sys.argv[3]
def record(source, date, number, text, kind):
    r = bytearray(b' ' * 437)
    for position, length, value in ((5, 64, b'title'), (69, 56, source), (125, 19, date),
                                    (167, 6, number), (185, 250, text)):
        value = value[:length]
        r[position - 1:position - 1 + len(value)] = value
    r[434] = ord(kind)
    return bytes(r)
records = [
    record(b'Notepad - caf\xe9', b'2004-05-06 07:08:09', b'1', b'cut short', 'T'),
    b'\0' * 437,
    record(b'WordPad', b'2004-05-06 07:08:10', b'2', b'bold', 'T'),
    record(b'Paint', b'2004-05-06 07:08:11', b'3', b'Image 8x6', 'I'),
]
open(old + '/legacy.dbt', 'wb').write(b''.join(records))
open(old + '/broken.dbt', 'wb').write(b''.join(records)[:1000])
open(lone + '/lone.dbt', 'wb').write(records[0])
blobs = sqlite3.connect(old + '/clip.db')
blobs.execute('CREATE TABLE tblBlob (fldKey TEXT, fldBlob BLOB)')
blobs.executemany('INSERT INTO tblBlob VALUES (?, ?)', [
    ('1T', b'the whole caf\xe9 text'),
    ('2R', b"{\\rtf1\\ansi{\\b bold} na\\'efve}"),
    ('3I', open(picture, 'rb').read()),
])
blobs.commit()
PY

item_241_selected() { [ "$(capture_pixel 10 241)" = 308CC6 ]; }
import_item() {
    # The item below "Open an alternate Tessaro database...": that item under the pointer is
    # drawn in the selection's blue, then Down goes from it to the next.
    xdotool windowactivate --sync "$window"
    capture_menu 20
    xdotool mousemove $((X + 88)) $((Y + 241))
    e2e_wait_for "the item under the pointer" item_241_selected
    xdotool key Down Return
}
state() { capture_query "select count(*) || '/' || (select group_concat(setName, ',') from Sets) from cTbl"; }

capture_start_window
import_item
capture_choose_file "Tessaro Conversion" "$OLD/legacy.dbt"
e2e_wait_for "the imported set" sh -c "[ \"\$(sqlite3 '$DATA/qvclips.db' \"select count(*) from cTbl where cSet = 'legacy'\")\" = 3 ]"
rows=$(capture_query "select cDate || '|' || cSource || '|' || cText || '|' || cImageSW || '|' || cRTFsw
    from cTbl where cSet = 'legacy' order by cKey")
expected="2004-05-06 07:08:09|Notepad - café|the whole café text|N|N
2004-05-06 07:08:10|WordPad|bold naïve|N|N
2004-05-06 07:08:11|Paint|Image 8x6|Y|N"
[ "$rows" = "$expected" ] || e2e_fail "the imported clips:
$rows"
[ "$(capture_query "select hex(cImage) from cTbl where cSet = 'legacy' and cImageSW = 'Y'")" = \
    "$(od -An -v -tx1 "$E2E_ROOT/picture.png" | tr -d ' \n' | tr a-f A-F)" ] ||
    e2e_fail "the picture is not the blob's"
# The imported set is the active set: its newest clip, the picture, is on the top line.
capture_click 250 52
# The pointer leaves the list, whose tooltip could cover the picture.
xdotool mousemove $((X + 600)) $((Y + 500))
# The picture (8x6, shown as it is, its green within a shade) in the viewer below the list.
picture_shown() {
    [ "$(import -window root -crop 570x220+$((X + 120))+$((Y + 270)) png:- 2>/dev/null |
        convert png:- -fuzz 5% -fill black +opaque '#20C040' -fill white -opaque '#20C040' \
            -format '%[fx:round(mean*w*h)]' info:)" -ge 48 ]
}
e2e_wait_for "the picture shown" picture_shown
capture_screenshot legacy_import

# A set file cut short, and a set without any "clip.db": a message each, nothing changed.
before=$(state)
import_item
capture_choose_file "Tessaro Conversion" "$OLD/broken.dbt"
capture_answer "Invalid set dbt specified. broken"
[ "$(state)" = "$before" ] || e2e_fail "the damaged set file changed the database: $(state)"
import_item
capture_choose_file "Tessaro Conversion" "$E2E_ROOT/lone/lone.dbt"
capture_answer "No existing database for conversion. clip.db. Can not continue. "
[ "$(state)" = "$before" ] || e2e_fail "the set without clip.db changed the database: $(state)"
kill -0 "$tessaro" 2>/dev/null || e2e_fail "Tessaro ended"
capture_stop $tessaro
grep -qxF "ActiveClipSet = legacy"$'\r' "$DATA/tessaro.ini" ||
    e2e_fail "the settings: $(grep ActiveClipSet "$DATA/tessaro.ini")"
echo "legacy import: ok"
