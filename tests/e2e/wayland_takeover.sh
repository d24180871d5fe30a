#!/usr/bin/env bash
# Under sway a copy outlives the program that made it: a program copies (wl-copy, serving its
# copy itself until it ends), Tessaro stores the clip, the program ends, and wl-paste still
# gives what it copied, now served by Tessaro; the clip is stored once. The same for a picture
# (a PNG, given back as a PNG of the same size). A native terminal has the focus throughout.
# Screenshot: the build folder's Testing/e2e_wayland_takeover.png.
source "$(dirname "$0")/wayland_lib.sh"
wl_start "$1"
capture_init "$1"
capture_settings SaveImages=Y UsePNG=N DisplayTooltips=N
wl_own "$DATA"
capture_start
wl_terminal 'Shell – Terminal'
wl_focus '[app_id="foot"]' '.app_id == "foot"'

# copy_and_end <clips after it> <file> <wl-copy options...>: a program copies the file's bytes
# and serves them until Tessaro has stored them, then ends as a closed program does.
copy_and_end() {
    local clips="$1" file="$2"; shift 2
    wl_as_user wl-copy --foreground "$@" <"$file" >>"$E2E_ROOT/copies.log" 2>&1 &
    local copier=$!
    WL_PIDS+=("$copier")
    capture_wait_clips "$clips"
    kill "$copier"
    wait "$copier" 2>/dev/null || true
}

text='Kept after its program ended
second line: Grüße — 東京'
printf '%s' "$text" >"$E2E_ROOT/text"
copy_and_end 2 "$E2E_ROOT/text"
e2e_wait_for "the text back on the clipboard" wl_paste_is "$text"
capture_screenshot wayland_takeover

picture="$E2E_ROOT/picture.png"
convert -size 640x480 gradient:teal-orange -fill white -draw 'circle 320,240 320,120' "$picture"
copy_and_end 3 "$picture" --type image/png
offers_png() { wl_types | grep -qx image/png; }
e2e_wait_for "the picture back on the clipboard" offers_png
wl_paste --type image/png >"$E2E_ROOT/back.png"
[ "$(identify -format '%m %wx%h' "$E2E_ROOT/back.png" 2>&1)" = "PNG 640x480" ] ||
    e2e_fail "the picture given back is: $(identify "$E2E_ROOT/back.png" 2>&1)"
capture_stop "$tessaro"

counts=$(capture_query "select count(*) || '|' || cImageSW || '|' || rtrim(substr(cText, 1, 28))
    from cTbl where cKey > 1 group by cText order by min(cKey)")
[ "$counts" = "1|N|Kept after its program ended
1|Y|Image 640x480" ] || e2e_fail "clips are:
$counts"
echo "takeover on Wayland: ok"
