#!/usr/bin/env bash
# Taking clips out of the real program, driven with the mouse and keyboard as a person does:
# the active set of three clips exported through the Edit menu and Qt's save requester (the file
# compared byte for byte); the newest clip printed from the File menu on a private CUPS service
# whose default queue writes each job to a file (the whole text, last character included, is in
# the job), then printed with no printer left (the "Print Error " box); the rich-text clip handed
# to the external editor, a stand-in script in a folder whose name has a blank and a quote, which
# records its arguments and keeps the file, read back by Tessaro's RTF reader with its bold; a
# copied picture saved as .png and as a name without ending (JPEG), each decoding to its size.
# Skipped (77) only when no CUPS service can run here.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"

for program in cupsd lpadmin lp lpstat; do
    command -v "$program" >/dev/null || { echo "no $program: CUPS is not installed"; exit 77; }
done

e2e_start "$1"
capture_init "$TESSARO"
capture_helper RTF_DUMP rtf_dump

# A private CUPS service: its own configuration, spool and socket under E2E_ROOT, no network
# port. Filters run as the lp user, who must reach the spool folder.
CUPS="$E2E_ROOT/cups"
mkdir -p "$CUPS"/{spool,cache,state,logs,jobs}
chmod 711 "$E2E_ROOT"
chmod 755 "$CUPS"
cat >"$CUPS/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $CUPS
RequestRoot $CUPS/spool
CacheDir $CUPS/cache
StateDir $CUPS/state
TempDir $CUPS/spool
AccessLog $CUPS/logs/access_log
ErrorLog $CUPS/logs/error_log
PageLog $CUPS/logs/page_log
SystemGroup root
CONF
cat >"$CUPS/cupsd.conf" <<CONF
Listen $CUPS/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
Order allow,deny
Allow all
</Location>
<Policy default>
<Limit All>
Order deny,allow
Allow all
</Limit>
</Policy>
CONF
# A text printer: plain text goes through the pass-through filter, so the job file holds the
# text exactly as it was sent.
cat >"$CUPS/textfile.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TEXTFILE.PPD"
*Manufacturer: "Test"
*Product: "(Text File)"
*ModelName: "Text File Printer"
*ShortNickName: "Text File Printer"
*NickName: "Text File Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "text/plain 0 gziptoany"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: ""
*CloseUI: *PageSize
*DefaultPageRegion: A4
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
PPD
export CUPS_SERVER="$CUPS/cups.sock"
cupsd -f -c "$CUPS/cupsd.conf" -s "$CUPS/cups-files.conf" >"$CUPS/logs/cupsd.out" 2>&1 &
CUPSD=$!
trap 'kill $CUPSD 2>/dev/null || true; e2e_stop' EXIT
scheduler_up() { lpstat -r 2>/dev/null | grep -q 'is running'; }
if ! e2e_within "${E2E_WAIT_SECONDS:-60}" scheduler_up; then
    echo "cupsd cannot run here: $(tail -n 3 "$CUPS/logs/cupsd.out" "$CUPS/logs/error_log" 2>/dev/null)"
    exit 77
fi
lpadmin -p textfile -E -v "file://$CUPS/jobs/job.txt" -P "$CUPS/textfile.ppd" 2>>"$CUPS/logs/lpadmin.log"
lpadmin -d textfile
[ "$(lpstat -d)" = "system default destination: textfile" ] || e2e_fail "no default: $(lpstat -d)"

# The editor stand-in: writes down how many arguments it got and each one, and keeps the file.
tools="$E2E_ROOT/my tools/it's"
mkdir -p "$tools"
cat >"$tools/edit it" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$#" "\$@" >"$E2E_ROOT/editor-args"
cp "\$1" "$E2E_ROOT/edited.doc"
SCRIPT
chmod +x "$tools/edit it"

# Three clips, oldest first: one of two lines, one of rich text (its first word bold), one
# whose last character is no line break.
e2e_first_run
capture_query "delete from cTbl"
rtf='{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 {\b Bold} words \u8364?\par}'
capture_query "insert into cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText,
    cRTF, cHTML) values
    ('2026-12-15  10:00:01', 'qv_clips', 'N', 'N', 'N', 'Writer', ' ', 'first line' || char(13, 10) || 'second line', ' ', ' '),
    ('2026-12-15  10:00:02', 'qv_clips', 'Y', 'N', 'N', 'Writer', ' ', 'Bold words €', '$rtf', ' '),
    ('2026-12-15  10:00:03', 'qv_clips', 'N', 'N', 'N', 'Writer', ' ', 'to print' || char(10) || 'ends here!', ' ', ' ')"
sed -i "s|^Editor = .*\r\$|Editor = $tools/edit it\r|" "$DATA/tessaro.ini"
grep -q "^Editor = $tools/edit it" "$DATA/tessaro.ini" || e2e_fail "no Editor key to set"

"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 &
tessaro=$!
window=$(e2e_wait_window 'Clipboard Assistant')
xdotool windowactivate --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }
line() { click 250 $((52 + 19 * $1)); capture_lines_clicked "$1"; }
# menu <x of its title> <downs...>: opens the menu bar's menu; each number but the last walks
# down that many items and into the submenu there; the last walks down to the item and chooses it.
menu() {
    capture_menu "$1"
    shift
    while [ $# -gt 0 ]; do
        for _ in $(seq "$1"); do xdotool key Down; done
        [ $# -gt 1 ] && capture_submenu
        shift
    done
    xdotool key Return
}
# The File menu's "Print Item Text..." (its seventh item; the keys pass over "Close Target Set",
# disabled with no target open); items of the Edit menu's two submenus (entering a submenu lands
# on its first item).
print_item() { menu 20 6; }
edit_clip_list_item() { menu 57 1 "$1"; }
edit_text_item() { menu 57 2 "$1"; }
# wait_box <title>: presses Return in the box titled so once it is on screen.
wait_box() {
    local box
    box=$(e2e_wait_window "^$1\$")
    xdotool windowactivate --sync "$box" key Return
}
# save_as <path>: types the path into Qt's save requester (titled $2) and accepts it; returns
# once it has closed.
save_as() {
    local requester
    requester=$(e2e_wait_window "^$2\$")
    xdotool windowactivate --sync "$requester"
    xdotool type --delay 20 "$1"
    xdotool key Return
    e2e_wait_for "the save requester to close" \
        sh -c "! xdotool search --onlyvisible --name '^$2\$' | grep -qx '$requester'"
}

# Export: Edit, "Actions applying to Clip List", "Save Active Stack contents as a plain text
# file..." (the fifth entry, the fourth item).
mkdir -p "$E2E_ROOT/out"
edit_clip_list_item 3
save_as "$E2E_ROOT/out/three clips" Tessaro
wait_box Information
e2e_wait_for "the export file" test -s "$E2E_ROOT/out/three clips.txt"
exported="$E2E_ROOT/out/three clips.txt"
heading=$(head -c 42 "$exported")
[[ "$heading" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ \ [0-9]{2}:[0-9]{2}:[0-9]{2}\ \ Contents\ of\ qv_clips$ ]] ||
    e2e_fail "heading: $(head -c 80 "$exported" | od -c | head -3)"
rule=-------------------------------------------------------
block() { printf '\r\n%s\r\n----------     qv_clips  Item %s     ----------\r\n%s\r\n%s' "$rule" "$1" "$rule" "$2"; }
{
    printf '%s  = 3 items' "$heading"
    block 3 "$(printf 'to print\nends here!')"
    block 2 'Bold words €'
    block 1 "$(printf 'first line\r\nsecond line')"
} >"$E2E_ROOT/expected.txt"
cmp "$exported" "$E2E_ROOT/expected.txt" ||
    e2e_fail "the export differs: $(diff <(od -c "$exported") <(od -c "$E2E_ROOT/expected.txt") | head)"
grep -q "^Information	You have selected:\\\\n$exported\$" "$E2E_ROOT/dialogs.log" ||
    e2e_fail "no confirmation in the dialog log"

# Print the newest clip (line 0) from the File menu: the job holds its whole text.
line 0
print_item
e2e_wait_for "the print job" test -s "$CUPS/jobs/job.txt"
[ "$(od -c "$CUPS/jobs/job.txt")" = "$(printf 'to print\nends here!' | od -c)" ] ||
    e2e_fail "the job holds: $(od -c "$CUPS/jobs/job.txt" | head -3)"
! grep -q '^Print Error' "$E2E_ROOT/dialogs.log" || e2e_fail "an error box after a printed job"

# With the only printer gone there is no default destination: the error box says what to do.
lpadmin -x textfile
print_item
wait_box 'Print Error '
grep -q "^Print Error 	No printer is set up. Add one in the system's printer settings.\$" \
    "$E2E_ROOT/dialogs.log" || e2e_fail "no print error box: $(cat "$E2E_ROOT/dialogs.log")"

# The rich-text clip (line 1) to the external editor: "Actions applying to text in 'Text'
# panel", its ninth item.
line 1
edit_text_item 8
e2e_wait_for "the editor stand-in" test -s "$E2E_ROOT/edited.doc"
mapfile -t arguments <"$E2E_ROOT/editor-args"
[ "${arguments[0]}" = 1 ] || e2e_fail "the editor got ${arguments[0]} arguments: ${arguments[*]}"
[[ "${arguments[1]}" =~ ^$DATA/qv_[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}\.doc$ ]] ||
    e2e_fail "the editor got: ${arguments[1]}"
[ -f "${arguments[1]}" ] || e2e_fail "the editor file is gone"
[ "$("$RTF_DUMP" "$E2E_ROOT/edited.doc")" = "$(printf 'text: Bold words €\nbold: Bold')" ] ||
    e2e_fail "the editor file reads: $("$RTF_DUMP" "$E2E_ROOT/edited.doc")"

# A picture copied by an image viewer becomes line 0; saved from "Save Image as File..." (the
# text submenu's eighth item) as photo.png, then as "shot" with the JPEG filter: shot.jpg.
convert -size 37x23 xc:blue "$E2E_ROOT/picture.png"
xclip -quiet -selection clipboard -t image/png -i "$E2E_ROOT/picture.png" 2>>"$E2E_ROOT/copies.log" &
capture_wait_clips 4
line 0
for name in photo.png shot; do
    edit_text_item 7
    save_as "$E2E_ROOT/out/$name" 'Select Filename'
done
e2e_wait_for "shot.jpg" test -s "$E2E_ROOT/out/shot.jpg"
[ "$(identify -format '%m %wx%h' "$E2E_ROOT/out/photo.png")" = "PNG 37x23" ] ||
    e2e_fail "photo.png is: $(identify "$E2E_ROOT/out/photo.png" 2>&1)"
[ "$(identify -format '%m %wx%h' "$E2E_ROOT/out/shot.jpg")" = "JPEG 37x23" ] ||
    e2e_fail "shot.jpg is: $(identify "$E2E_ROOT/out/shot.jpg" 2>&1)"
capture_screenshot clip_export

capture_stop $tessaro
echo "clip export: ok"
