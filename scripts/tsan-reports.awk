# Reads ThreadSanitizer report files (log_path's <prefix>.<pid>) and prints every report that
# lies in our own code, once per kind and place, with how often it came; other libraries'
# reports get one summary line each. Ends with a line of counts and exits 1 when a report of
# ours was found or a sanitizer died.
#
# A report is ours when one of its accesses (or, for a lock-order or signal report, one of its
# stacks) happened in a binary built here, tests and helpers included: only those are
# instrumented, so their frames are the only ones that show what our code did. The stacks that
# only say where a thread was started or a block allocated do not make a report ours.
#
# A report on a block that Qt's invokeMethod template allocated is on a call posted to another
# thread: the block holds the posted functor alone, which Qt's event queue hands over under a
# lock the sanitizer cannot see (Qt is not built with it). Such reports are counted apart.

function module_of(line,    m) {
    if (!match(line, /\([^()]*\+0x[0-9a-f]+\)$/)) return "<unknown>"
    m = substr(line, RSTART + 1, RLENGTH - 2)
    sub(/\+0x[0-9a-f]+$/, "", m)
    return m
}

function is_ours(module) {
    return module != "<unknown>" && module !~ /\.so(\.[0-9]+)*$/
}

function place_of(line) {
    sub(/^ *#[0-9]+ /, "", line)
    sub(/ \([^()]*\+0x[0-9a-f]+\)$/, "", line)
    return line
}

function begin_report() {
    in_report = 1
    kind = ""
    text = ""
    key = ""
    program = ""
    ours = 0
    handoff = 0
    in_location = 0
    counted = 1
    innermost_pending = 0
}

function end_report() {
    in_report = 0
    if (handoff) {
        handoffs[summary]++
        handoff_total++
    } else if (ours) {
        if (!(key in seen)) {
            order[++distinct] = key
            first_text[key] = text
            programs[key] = ""
        }
        seen[key]++
        if (index(" " programs[key] " ", " " program " ") == 0)
            programs[key] = programs[key] (programs[key] == "" ? "" : " ") program
        ours_total++
    } else {
        theirs[summary]++
        theirs_total++
    }
}

FNR == 1 && in_report { end_report() }

/^==================$/ {
    if (in_report) end_report(); else begin_report()
    next
}

/ThreadSanitizer: .*(Dying|CHECK failed|FATAL|out of memory)/ || /^FATAL: ThreadSanitizer/ {
    deaths[FILENAME ": " $0]++
    next
}

!in_report { next }

{ text = text "\n" $0 }

/^WARNING: ThreadSanitizer: / {
    kind = $0
    sub(/^WARNING: ThreadSanitizer: /, "", kind)
    sub(/ \(pid=[0-9]+\)$/, "", kind)
    key = kind
    # The stack right under the warning (an unlock, a signal handler's call) is a use.
    counted = 1
    innermost_pending = 1
    next
}

/^SUMMARY: ThreadSanitizer: / {
    summary = $0
    sub(/^SUMMARY: ThreadSanitizer: /, "", summary)
    next
}

# A new section of the report: its first frame outside the sanitizer is the place it tells.
/^  [A-Z]/ {
    in_location = $0 ~ /^  Location is heap block/
    counted = $0 !~ /^  (Location is|Mutex M[0-9]+ .*created at)/ &&
              ($0 !~ /^  Thread T[0-9]+/ || kind == "thread leak")
    innermost_pending = counted
    next
}

/^    #[0-9]+ / {
    if (in_location && $0 ~ /\/QtCore\/qobjectdefs\.h:[0-9]+ /) handoff = 1
    module = module_of($0)
    if (is_ours(module) && program == "") program = module
    if (!innermost_pending || module ~ /^libtsan\.so/) next
    innermost_pending = 0
    key = key " | " place_of($0)
    if (is_ours(module)) ours = 1
}

END {
    if (in_report) end_report()
    for (i = 1; i <= distinct; i++) {
        k = order[i]
        printf "%s\n", first_text[k]
        printf "  (%d time(s), in: %s)\n\n", seen[k], programs[k]
    }
    for (s in theirs)
        printf "other libraries alone, %d time(s): %s\n", theirs[s], s
    for (s in handoffs)
        printf "a functor posted through Qt's event queue, %d time(s): %s\n", handoffs[s], s
    for (d in deaths) {
        printf "sanitizer died: %s\n", d
        died++
    }
    printf "ThreadSanitizer: %d report(s) in our code (%d distinct), %d in other libraries alone, %d on posted functors, %d death(s)\n",
           ours_total, distinct, theirs_total, handoff_total, died
    exit (ours_total > 0 || died > 0) ? 1 : 0
}
