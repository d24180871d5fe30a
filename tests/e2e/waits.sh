# Waiting for an event with a time bound, for every e2e script, including those that set up no
# display of their own through lib.sh. Source it.

# e2e_within <seconds> <command...>: retries the command until it succeeds; false when it has
# not within that time.
e2e_within() {
    local deadline=$((SECONDS + $1)); shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
