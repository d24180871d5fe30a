# Private Syncthing instances for the end-to-end scripts: each with its own home, its GUI and
# REST API on a free port of 127.0.0.1, listening for its peers on another free loopback port,
# with discovery, relays, NAT, upgrades and reports off, so nothing leaves this machine. Source
# it after lib.sh; every instance ends with the script (st_stop_all, called by sync_stop).

ST_NAMES=()

# st_free_port: a TCP port of 127.0.0.1 that nothing listens on now.
st_free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# st_var <name> <field>: a field of an instance (home, url, key, id, port, pid).
st_var() { local v="ST_${1}_$2"; echo "${!v}"; }

# st_rest <name> <method> <path> [json]: one call of the instance's REST API; its answer on
# standard output, false on an HTTP error.
st_rest() {
    local name="$1" method="$2" path="$3"
    local -a body=()
    [ $# -ge 4 ] && body=(-H 'Content-Type: application/json' --data "$4")
    curl -sf -X "$method" -H "X-API-Key: $(st_var "$name" key)" "${body[@]}" \
        "$(st_var "$name" url)$path"
}

# st_config_value <home> <element>: the text of the first such element in the config file.
st_config_value() {
    sed -n "s|.*<$2>\\([^<]*\\)</$2>.*|\\1|p" "$1/config.xml" | head -n 1
}

# st_start <name> <folder for its home>: makes the instance's keys and config, keeps it on the
# loopback and starts it; returns once its REST API answers.
st_start() {
    local name="$1" home="$2" gui listen
    gui=$(st_free_port)
    listen=$(st_free_port)
    mkdir -p "$home"
    syncthing generate --home="$home" --no-default-folder --skip-port-probing \
        >"$home/generate.log" 2>&1 || e2e_fail "syncthing generate for $name"
    sed -i -e "s|<address>127.0.0.1:8384</address>|<address>127.0.0.1:$gui</address>|" \
        -e "s|<listenAddress>default</listenAddress>|<listenAddress>tcp://127.0.0.1:$listen</listenAddress>|" \
        -e "s|<globalAnnounceEnabled>true<|<globalAnnounceEnabled>false<|" \
        -e "s|<localAnnounceEnabled>true<|<localAnnounceEnabled>false<|" \
        -e "s|<relaysEnabled>true<|<relaysEnabled>false<|" \
        -e "s|<natEnabled>true<|<natEnabled>false<|" \
        -e "s|<startBrowser>true<|<startBrowser>false<|" \
        -e "s|<urAccepted>0<|<urAccepted>-1<|" \
        -e "s|<autoUpgradeIntervalH>12<|<autoUpgradeIntervalH>0<|" \
        -e "s|<crashReportingEnabled>true<|<crashReportingEnabled>false<|" \
        "$home/config.xml"
    grep -q "tcp://127.0.0.1:$listen" "$home/config.xml" || e2e_fail "$name's config was not changed"
    printf -v "ST_${name}_home" '%s' "$home"
    printf -v "ST_${name}_url" '%s' "http://127.0.0.1:$gui"
    printf -v "ST_${name}_port" '%s' "$listen"
    printf -v "ST_${name}_key" '%s' "$(st_config_value "$home" apikey)"
    printf -v "ST_${name}_id" '%s' "$(sed -n 's|.*<device id="\([^"]*\)".*|\1|p' "$home/config.xml" | head -n 1)"
    STNOUPGRADE=1 syncthing serve --home="$home" --no-browser --no-restart \
        >"$E2E_ROOT/syncthing-$name.log" 2>&1 &
    printf -v "ST_${name}_pid" '%s' "$!"
    ST_NAMES+=("$name")
    e2e_wait_for "Syncthing $name's REST API" st_rest "$name" GET /rest/system/ping
}

# st_stop <name>: ends the instance and waits for it.
st_stop() {
    local pid
    pid=$(st_var "$1" pid)
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    printf -v "ST_${1}_pid" '%s' ""
}
st_stop_all() {
    local name
    for name in "${ST_NAMES[@]}"; do st_stop "$name"; done
}

# st_introduce <a> <b>: each instance knows the other by its id and loopback address.
st_introduce() {
    local self other
    for self in "$1" "$2"; do
        other=$([ "$self" = "$1" ] && echo "$2" || echo "$1")
        st_rest "$self" POST /rest/config/devices "{\"deviceID\": \"$(st_var "$other" id)\",
            \"name\": \"$other\", \"addresses\": [\"tcp://127.0.0.1:$(st_var "$other" port)\"]}" \
            >/dev/null || e2e_fail "$self does not take $other as a device"
    done
}

# st_connected <a> <b>: a's connection to b is up.
st_connected() {
    st_rest "$1" GET /rest/system/connections |
        jq -e --arg id "$(st_var "$2" id)" '.connections[$id].connected' >/dev/null
}

# st_share <folder id> <a> <path on a> <b> <path on b>: one folder both instances replicate,
# picking up changes a second after they happen and rescanning every ten seconds.
st_share() {
    local id="$1"; shift
    local -a devices=("$1" "$3")
    local name path
    while [ $# -gt 0 ]; do
        name="$1" path="$2"; shift 2
        mkdir -p "$path"
        st_rest "$name" POST /rest/config/folders "{\"id\": \"$id\", \"label\": \"$id\",
            \"path\": \"$path\", \"type\": \"sendreceive\", \"fsWatcherEnabled\": true,
            \"fsWatcherDelayS\": 1, \"rescanIntervalS\": 10,
            \"devices\": [{\"deviceID\": \"$(st_var "${devices[0]}" id)\"},
                          {\"deviceID\": \"$(st_var "${devices[1]}" id)\"}]}" >/dev/null ||
            e2e_fail "$name does not take the folder $id"
    done
}

# st_pause_folder / st_resume_folder <name> <folder id>: the instance stops (starts again)
# replicating the folder; files written meanwhile stay on their side.
st_pause_folder() {
    st_rest "$1" PATCH "/rest/config/folders/$2" '{"paused": true}' >/dev/null ||
        e2e_fail "$1 does not pause $2"
}
st_resume_folder() {
    st_rest "$1" PATCH "/rest/config/folders/$2" '{"paused": false}' >/dev/null ||
        e2e_fail "$1 does not resume $2"
}

# st_folder_is <name> <folder id> <state>: the folder's state on the instance (idle, scanning,
# syncing, ...) is that one.
st_folder_is() {
    [ "$(st_rest "$1" GET "/rest/db/status?folder=$2" | jq -r .state)" = "$3" ]
}
