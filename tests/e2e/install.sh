#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, as a packager or a user with a prefix of their own
# does: the program, its sound module, the desktop entry, the hicolor icons and the AppStream
# metainfo land where desktops look, and the desktop's own validators accept the entry and the
# metainfo. The installed program then runs; its "start at login" entry, made by ticking the
# option, points at the installed program and names the installed icon.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/options_lib.sh"
build="$(cd "$(dirname "$1")" && pwd)"
app_id=example.orvanta.Tessaro
e2e_start "$1"

prefix="$E2E_ROOT/prefix with space"
cmake --install "$build" --prefix "$prefix" >"$E2E_ROOT/install.log" 2>&1 ||
    e2e_fail "cmake --install failed: $(tail -n 5 "$E2E_ROOT/install.log")"

for file in bin/tessaro lib/tessaro/libtessaro_sound.so "share/applications/$app_id.desktop" \
    "share/metainfo/$app_id.metainfo.xml" "share/icons/hicolor/scalable/apps/$app_id.svg"; do
    [ -s "$prefix/$file" ] || e2e_fail "not installed: $file"
done
[ -x "$prefix/bin/tessaro" ] || e2e_fail "the installed program is not executable"
# Each size's picture is drawn at that size (a theme lookup trusts the folder's name).
for size in 16 22 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] ||
        e2e_fail "icon of ${size}x${size}: $(identify "$icon" 2>&1)"
done

# validate <what> <command...>: the validator exits 0 and reports neither error nor warning.
validate() {
    local what="$1" report; shift
    report=$("$@" 2>&1) || e2e_fail "$what rejected: $report"
    if grep -qiE '^(E|W):|error|warning' <<<"$report"; then e2e_fail "$what: $report"; fi
}
entry="$prefix/share/applications/$app_id.desktop"
validate "desktop entry" desktop-file-validate "$entry"
validate "metainfo" appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
# The entry starts the installed program, wherever the prefix was (a space in it quoted), and
# names the installed icon.
grep -qxF "Exec=\"$prefix/bin/tessaro\"" "$entry" || e2e_fail "Exec line: $(grep ^Exec "$entry")"
grep -qxF "Icon=$app_id" "$entry" || e2e_fail "Icon line: $(grep ^Icon "$entry")"

[ "$("$prefix/bin/tessaro" --version)" = "Tessaro 2.9.0" ] || e2e_fail "the installed --version"

# The installed program runs: its window carries the icon, and ticking "Start Tessaro when
# Windows Starts" makes the login entry at once on approval.
"$prefix/bin/tessaro" >>"$E2E_ROOT/tessaro.log" 2>&1 &
tessaro=$!
window=$(e2e_wait_window 'Clipboard Assistant')
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[[ "$icons" == *"Icon (32 x 32)"* ]] || e2e_fail "the window has no 32 x 32 icon: $icons"
open_options
click_options 50 29
approve
autostart="$XDG_CONFIG_HOME/autostart/Tessaro.desktop"
e2e_wait_for "the login entry" test -s "$autostart"
validate "login entry" desktop-file-validate "$autostart"
grep -qxF "Exec=\"$prefix/bin/tessaro\"" "$autostart" ||
    e2e_fail "login entry's Exec line: $(grep ^Exec "$autostart")"
grep -qxF "Icon=$app_id" "$autostart" || e2e_fail "login entry's Icon line: $(cat "$autostart")"
kill -TERM $tessaro
e2e_expect_exit $tessaro 0 "the installed program did not end with 0"

# The Debian package holds the same installation under /usr, its entry naming /usr/bin/tessaro.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$E2E_ROOT/package" >"$E2E_ROOT/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(tail -n 5 "$E2E_ROOT/cpack.log")"
package=$(ls "$E2E_ROOT"/package/tessaro_*.deb)
contents=$(dpkg-deb --contents "$package" | awk '{print $6}')
for file in ./usr/bin/tessaro ./usr/lib/tessaro/libtessaro_sound.so \
    "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml" \
    "./usr/share/icons/hicolor/48x48/apps/$app_id.png"; do
    grep -qxF "$file" <<<"$contents" || e2e_fail "not in the package: $file"
done
packaged_entry=$(dpkg-deb --fsys-tarfile "$package" | tar -xO "./usr/share/applications/$app_id.desktop")
grep -qxF "Exec=/usr/bin/tessaro" <<<"$packaged_entry" || e2e_fail "packaged entry: $packaged_entry"
echo "PASS"
