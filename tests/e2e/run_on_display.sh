#!/usr/bin/env bash
# What ./scripts/run.sh does after building, on a machine without a display: Tessaro comes up on a
# private Xvfb display with a window manager and a tray host holding its icon; a second call on
# the same display number is refused rather than joining it; when Tessaro ends (SIGTERM, as at
# logout) the display, the window manager and the tray host end with it, and its exit code is
# the script's.
set -euo pipefail
TESSARO="$1"
RUN="$(cd "$(dirname "$0")/../.." && pwd)/scripts/run-on-display.sh"
ROOT="$(mktemp -d)"
export HOME="$ROOT/home" XDG_DATA_HOME="$ROOT/home/.local/share" XDG_CONFIG_HOME="$ROOT/home/.config"
export XDG_RUNTIME_DIR="$ROOT/runtime" TMPDIR="$ROOT/tmp"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fail() {
    echo "FAIL: $*" >&2
    tail -n 20 "$ROOT"/*.log >&2 2>/dev/null || true
    exit 1
}
started=""
cleanup() {
    # Only what this test started, should it fail before the script ended them.
    [ -n "$started" ] && kill $started 2>/dev/null || true
    rm -rf "$ROOT"
}
trap cleanup EXIT
source "$(dirname "$0")/waits.sh"
# wait_for <what> <command...>: the bound only ends a run that went wrong, so it is generous: a
# loaded machine can take many times as long as a quiet one.
wait_for() {
    local what="$1"; shift
    e2e_within "${E2E_WAIT_SECONDS:-60}" "$@" || fail "timed out waiting for $what"
}
ended() { ! kill -0 "$1" 2>/dev/null; }

number=""
for candidate in $(seq 150 199); do
    [ -e "/tmp/.X$candidate-lock" ] || [ -e "/tmp/.X11-unix/X$candidate" ] || { number=$candidate; break; }
done
[ -n "$number" ] || fail "no free display number"
on_display() { DISPLAY=":$number" "$@"; }

TESSARO_DISPLAY_NUMBER=$number "$RUN" "$TESSARO" >"$ROOT/run.log" 2>&1 &
script=$!
wait_for "the main window" on_display xdotool search --onlyvisible --name 'Clipboard Assistant'
wait_for "the tray host" on_display xdotool search --class trayer
grep -qF "DISPLAY=:$number" "$ROOT/run.log" || fail "the display is not named: $(cat "$ROOT/run.log")"
helpers=$(pgrep -P "$script" | tr '\n' ' ')
started="$helpers"
tessaro=$(pgrep -P "$script" -f "^$TESSARO\$" || true)
[ -n "$tessaro" ] || fail "Tessaro is not the script's child: $(ps -o pid,args --ppid "$script")"
xvfb=$(pgrep -P "$script" -x Xvfb) || fail "no Xvfb of the script's"
pgrep -P "$script" -x openbox >/dev/null || fail "no window manager of the script's"
pgrep -P "$script" -x trayer >/dev/null || fail "no tray host of the script's"
# The tray host holds Tessaro's icon: a shown window of Tessaro's named "Tessaro" (there is none
# without a tray host).
tray_icon_shown() {
    local candidate
    for candidate in $(on_display xdotool search --onlyvisible --classname tessaro); do
        [ "$(on_display xdotool getwindowname "$candidate")" = Tessaro ] && return 0
    done
    return 1
}
wait_for "the tray icon" tray_icon_shown

code=0
TESSARO_DISPLAY_NUMBER=$number "$RUN" "$TESSARO" >"$ROOT/second.log" 2>&1 || code=$?
[ "$code" = 1 ] || fail "a second call on :$number ended with $code"
grep -qF "Display :$number is in use" "$ROOT/second.log" || fail "second call: $(cat "$ROOT/second.log")"

kill -TERM "$tessaro"
code=0
wait "$script" || code=$?
[ "$code" = 0 ] || fail "the script ended with $code, Tessaro with SIGTERM ends with 0"
for pid in $helpers; do
    e2e_within "${E2E_WAIT_SECONDS:-60}" ended "$pid" ||
        fail "still running after Tessaro ended: $(ps -o args= -p "$pid")"
done
kill -0 "$xvfb" 2>/dev/null && fail "Xvfb still runs"
started=""
echo "PASS"
