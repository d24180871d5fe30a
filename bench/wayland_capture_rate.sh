#!/usr/bin/env bash
# Figures for capturing clipboard changes on Wayland: the real program in a private headless
# sway (the e2e tests' session, tests/e2e/wayland_lib.sh; as root it runs as a user of its own),
# with a native terminal focused, and another program that copies 300 distinct texts, a new one
# every N ms (wl-copy, each copy a program of its own that serves its text until the next
# replaces it). Reported per spacing N, with a fresh program for each, in the shape of
# bench_clipboard_capture (the X11 figures): the share of the texts stored as clips, and the
# latency from each change to the commit of its row. The change is taken at wl-copy's start:
# it sets the selection some time before it returns, and nothing outside tells when, so the
# latency includes wl-copy's own start-up; a line after each row gives how long wl-copy took
# from its start to its return (median), and over how long the returns were spread. The commit
# is seen by a reader connection of our own asking for the row count about every millisecond
# (in WAL mode a reader never blocks the program's insert); the k-th new row belongs to the
# k-th commit, its text tells which change it was. Prints figures only, never passes or fails.
#
#   bench/wayland_capture_rate.sh <path to tessaro> [spacings in ms...]     (default 10 50)
set -euo pipefail

TEXTS=300
# The burst is over once no row has been committed for this long.
QUIET_AFTER_BURST_US=3000000

# drive <spacing ms> <database> <output prefix>: run in the session as its user. Copies the
# texts on schedule while counting rows; writes "<index> <start> <return>" of each wl-copy to
# <prefix>.changes and one time per committed row to <prefix>.commits (times in microseconds).
drive() {
    local spacing="$1" database="$2" out="$3"
    local fifo="$out.sleep"
    mkfifo "$fifo"
    local pause
    exec {pause}<>"$fifo"
    coproc READER { sqlite3 -batch "$database"; }
    local rows now
    count_rows() {
        echo 'select count(*) from cTbl;' >&"${READER[1]}"
        read -r now_rows <&"${READER[0]}"
    }
    local now_rows
    count_rows
    rows=$now_rows
    : >"$out.commits"
    # poll: notes the commits seen since the last look.
    poll() {
        count_rows
        if [ "$now_rows" -gt "$rows" ]; then
            now=${EPOCHREALTIME/./}
            while [ "$rows" -lt "$now_rows" ]; do
                echo "$now" >>"$out.commits"
                rows=$((rows + 1))
            done
            last_commit=$now
        fi
        read -r -t 0.001 -u "$pause" || true
    }
    local start=${EPOCHREALTIME/./} index target last_commit
    local -a copiers=()
    for ((index = 0; index < TEXTS; index++)); do
        target=$((start + index * spacing * 1000))
        while [ "${EPOCHREALTIME/./}" -lt "$target" ]; do poll; done
        {
            local launched=${EPOCHREALTIME/./}
            wl-copy "Clipboard bench text $index of $TEXTS, $spacing ms apart"
            echo "$index $launched ${EPOCHREALTIME/./}" >>"$out.changes"
        } &
        copiers+=($!)
    done
    last_commit=${EPOCHREALTIME/./}
    while [ $((${EPOCHREALTIME/./} - last_commit)) -lt "$QUIET_AFTER_BURST_US" ]; do poll; done
    wait "${copiers[@]}"
    echo '.quit' >&"${READER[1]}"
}

if [ "${1:-}" = "--drive" ]; then
    shift
    drive "$@"
    exit 0
fi

[ $# -ge 1 ] || { echo "usage: $0 <path to tessaro> [spacings in ms...]" >&2; exit 2; }
source "$(dirname "$0")/../tests/e2e/wayland_lib.sh"
program="$1"
shift
spacings=("$@")
[ ${#spacings[@]} -gt 0 ] || spacings=(10 50)
wl_start "$program"
wl_terminal 'Bench – Terminal'
wl_focus '[app_id="foot"]' '.app_id == "foot"'
driver="$E2E_ROOT/wayland_capture_rate.sh"
cp "$0" "$driver"
chmod 755 "$driver"

# percentile <share> <sorted values file>: the value at that share, as bench_clipboard_capture.
percentile() {
    awk -v share="$1" '{ v[NR - 1] = $1 } END { i = int(share * (NR - 1) + 0.5); printf "%.1f", v[i] }' "$2"
}

printf 'Clipboard capture on Wayland (sway %s): %d distinct texts, a new selection every N ms;\n' \
    "$(wl_as_user swaymsg -t get_version -r | jq -r .human_readable)" "$TEXTS"
printf 'a fresh program for each N. Latency: clipboard change to committed row, in ms.\n'
printf '    N    | captured            | rows | min     median  p95     max\n'
for spacing in "${spacings[@]}"; do
    rm -rf "$DATA"
    capture_start
    out="$E2E_ROOT/run$spacing"
    last_key=$(capture_query 'select max(cKey) from cTbl')
    wl_as_user bash "$driver" --drive "$spacing" "$DATA/qvclips.db" "$out"
    capture_stop "$tessaro"
    # The new rows in commit order, each with the index its text names (-1: another text).
    capture_query "select cText from cTbl where cKey > $last_key order by cKey" |
        sed -n 's/^Clipboard bench text \([0-9]*\) of .*/\1/p;t;s/.*/-1/p' >"$out.indexes"
    new_rows=$(wc -l <"$out.indexes")
    captured=$(awk -v texts="$TEXTS" '$1 >= 0 && $1 < texts' "$out.indexes" | sort -un | wc -l)
    commits=$(wc -l <"$out.commits")
    line=$(printf '%5d ms | %4d of %d = %5.1f%% | %4d ' "$spacing" "$captured" "$TEXTS" \
        "$(awk -v c="$captured" -v t="$TEXTS" 'BEGIN { printf "%.1f", 100 * c / t }')" "$new_rows")
    if [ "$commits" -eq "$new_rows" ] && [ "$new_rows" -gt 0 ]; then
        # Latency per row: its commit time less its text's change time.
        paste -d' ' "$out.indexes" "$out.commits" |
            awk 'NR == FNR { changed[$1] = $2; next } $1 in changed { print ($2 - changed[$1]) / 1000 }' \
                "$out.changes" - | sort -n >"$out.latencies"
        printf '%s| %7s %7s %7s %7s\n' "$line" "$(percentile 0 "$out.latencies")" \
            "$(percentile 0.5 "$out.latencies")" "$(percentile 0.95 "$out.latencies")" \
            "$(percentile 1 "$out.latencies")"
    else
        printf '%s| %d commits for %d rows: no latency\n' "$line" "$commits" "$new_rows"
    fi
    awk '{ print ($3 - $2) / 1000 }' "$out.changes" | sort -n >"$out.copying"
    printf '         | wl-copy start to return: median %s ms; returns spread over %.0f ms of %d planned\n' \
        "$(percentile 0.5 "$out.copying")" \
        "$(sort -n -k3 "$out.changes" | awk 'NR == 1 { first = $3 } { last = $3 } END { print (last - first) / 1000 }')" \
        $(((TEXTS - 1) * spacing))
done
