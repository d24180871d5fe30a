#!/usr/bin/env bash
# A processor fault inside a running Tessaro shows one report box, then the settings are saved
# and the process ends with exit code 0.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"

"$TESSARO" >>"$E2E_ROOT/tessaro.log" 2>&1 & tessaro=$!
e2e_wait_for "the main window" e2e_has_window 'Clipboard Assistant'
rm -f "$DATA/tessaro.ini"

kill -SEGV $tessaro
report=$(e2e_wait_window 'UNEXPECTED ERROR')
e2e_screenshot crash_report
expected='Tessaro UNEXPECTED ERROR	Sorry, but there was an unexpected error:\r\nCode: -1073741819\r\nError: ACCESS VIOLATION\r\n'
grep -qF "$expected" "$TESSARO_DIALOG_LOG" ||
    e2e_fail "report text: $(cat "$TESSARO_DIALOG_LOG")"
xdotool windowactivate --sync "$report" key Return
e2e_expect_exit $tessaro 0 "crashed process did not end with 0"
[ "$(wc -l < "$DATA/tessaro.ini")" = 29 ] || e2e_fail "settings were not saved"
[ "$(grep -c 'UNEXPECTED ERROR' "$TESSARO_DIALOG_LOG")" = 1 ] || e2e_fail "more than one report"
echo "crash report: ok"
