#!/usr/bin/env bash
# The program called with options where there is no display at all (DISPLAY and WAYLAND_DISPLAY
# unset): the help and the version print and end with 0, wrong arguments end with 2 and one
# line on stderr, and a command with no Tessaro running says so and ends with 3, without making
# any folder. Usage: command_line_without_display.sh <tessaro>
set -euo pipefail
tessaro="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$root/home" XDG_RUNTIME_DIR="$root/runtime" TMPDIR="$root/tmp"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
failures=0

# check <name> <exit code> <stdout pattern> <stderr pattern> <arguments...>: the patterns are
# extended regular expressions the whole output must match; "" means no output at all, and
# stderr must otherwise be exactly one line.
check() {
    local name="$1" code="$2" out="$3" err="$4"; shift 4
    local got=0
    "$tessaro" "$@" <"$root/input" >"$root/out" 2>"$root/err" || got=$?
    local problem=""
    [ "$got" = "$code" ] || problem="exit code $got, wanted $code"
    if [ -z "$out" ]; then
        [ ! -s "$root/out" ] || problem="$problem; stdout: $(cat "$root/out")"
    else
        grep -Eqz "^$out\$" "$root/out" || problem="$problem; stdout: $(cat "$root/out")"
    fi
    if [ -z "$err" ]; then
        [ ! -s "$root/err" ] || problem="$problem; stderr: $(cat "$root/err")"
    else
        { [ "$(wc -l <"$root/err")" = 1 ] && grep -Eq "^$err\$" "$root/err"; } ||
            problem="$problem; stderr: $(cat "$root/err")"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL $name: $problem"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

printf 'some text' >"$root/input"
check "help" 0 'Usage: tessaro .*--list \[N\].*--copy KEY.*--add.*' "" --help
check "version" 0 'Tessaro 2\.9\.0
' "" --version
check "unknown option" 2 '' "tessaro: Unknown option 'frobnicate'\..*" --frobnicate
check "list with a word" 2 '' "tessaro: --list takes one number of clips, 1 or more, not 'x'\..*" --list x
check "two commands" 2 '' "tessaro: One command at a time: --show and --list were given together\..*" --show --list
for command in --show --toggle-collecting --list "--list 3 --json" "--copy 5" --add; do
    # shellcheck disable=SC2086
    check "$command, nothing running" 3 '' 'Tessaro is not running\.' $command
done

# A socket file left behind by a copy that ended: nobody listens there.
touch "$XDG_RUNTIME_DIR/Tessaro2-$(id -u).socket"
check "left-over socket file" 3 '' 'Tessaro is not running\.' --list

# Without a runtime folder the socket would be in the user's folder in the temp folder; one that
# others may enter is not talked to.
unset XDG_RUNTIME_DIR
check "no folder in the temp folder" 3 '' 'Tessaro is not running\.' --show
[ ! -e "$TMPDIR/tessaro-$(id -u)" ] || { echo "FAIL: a call made a folder"; failures=$((failures + 1)); }
mkdir -m 777 "$TMPDIR/tessaro-$(id -u)"
chmod 777 "$TMPDIR/tessaro-$(id -u)"
check "a folder open to others" 3 '' "Tessaro is not asked: the folder $TMPDIR/tessaro-$(id -u) is open to other users \(mode 0777\)\." --show

# Nothing to add, or too much, is refused before anything is sent.
: >"$root/input"
check "empty text" 1 '' 'Nothing to add: standard input was empty\.' --add
head -c $((64 * 1024 * 1024 + 1)) /dev/zero >"$root/input"
check "text over 64 MB" 1 '' 'The text is larger than 64 MB; Tessaro keeps texts up to 64 MB\.' --add

[ "$failures" = 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "all cases passed"
