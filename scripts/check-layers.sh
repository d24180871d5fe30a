#!/usr/bin/env bash
# Fails when a folder of src/ includes a folder it must not: the folders form one stack and
# every include points down it. The allowed graph is written here once; docs/ARCHITECTURE.md
# draws it. The sub-folders of actions/ and ui/ must not include each other in a loop either,
# and only platform/ and main.cpp include the desktop modules (platform/x11, wayland, posix).
# Usage: scripts/check-layers.sh [source root, default src]
set -euo pipefail
root="${1:-$(dirname "$0")/../src}"

# folder -> the folders its files may include (besides itself); base, the text and name
# helpers, sits below everything and includes nothing of ours
declare -A allowed=(
    [base]=""
    [platform]="base"
    [store]="platform base"
    [library]="store platform base"
    [settings]="store platform base"
    [rtf]="base"
    [state]="store platform base"
    [capture]="library state settings store rtf platform base"
    [sync]="library store platform base"
    [context]="sync library capture state settings store rtf platform base"
    [ui]="sync context capture state settings library rtf platform base"
    [actions]="sync ui context capture state settings library store rtf platform base"
    [app]="sync actions ui context capture state settings library store rtf platform base"
    [main]="sync app actions ui context capture state settings library store rtf platform base"
)

# The folders whose sub-folders may not form a cycle of includes.
cycle_checked=(actions ui)

# Only platform/ and main.cpp, which picks the realisations, see the desktop modules; every
# other folder reaches them through platform/'s interfaces.
desktop_modules=(platform/x11 platform/wayland platform/posix)

violations=0
declare -A edge_files=()  # "from to" -> the include lines that make the edge
declare -A successors=()  # sub-folder -> the sub-folders it includes

# The sub-folder of a path inside one of the cycle-checked folders ("ui/lists"), or the
# folder itself for a file at its top.
SubFolderOf() {
    local path="$1" rest="${1#*/}"
    if [[ "$rest" == */* ]]; then echo "${path%%/*}/${rest%%/*}"; else echo "${path%%/*}"; fi
}

while IFS= read -r -d '' file; do
    relative="${file#"$root"/}"
    folder="${relative%%/*}"
    [ "$folder" = "$relative" ] && folder="main"
    if [ -z "${allowed[$folder]+set}" ]; then
        echo "$relative: folder '$folder' is not in the layer graph (scripts/check-layers.sh)"
        violations=$((violations + 1))
        continue
    fi
    while IFS= read -r line; do
        number="${line%%:*}"
        target="${line#*\"}"
        target="${target%%\"*}"
        included="${target%%/*}"
        [ "$included" = "$target" ] && continue  # a neighbour in the same folder
        # The test doubles never reach the shipped program.
        if [[ "$target" == platform/fake/* && "$relative" != platform/fake/* ]]; then
            echo "$relative:$number: includes the test double $target"
            violations=$((violations + 1))
            continue
        fi
        if [ "$folder" != platform ] && [ "$folder" != main ]; then
            for module in "${desktop_modules[@]}"; do
                if [[ "$target" == "$module"/* ]]; then
                    echo "$relative:$number: $folder must not include $target (only platform/ and main.cpp see $module/)"
                    violations=$((violations + 1))
                    continue 2
                fi
            done
        fi
        if [ "$included" = "$folder" ]; then
            if [[ " ${cycle_checked[*]} " == *" $folder "* ]]; then
                from="$(SubFolderOf "$relative")"
                to="$(SubFolderOf "$target")"
                if [ "$from" != "$to" ]; then
                    [ -z "${edge_files["$from $to"]+set}" ] && successors[$from]+=" $to"
                    edge_files["$from $to"]+="    $relative:$number includes $target"$'\n'
                fi
            fi
            continue
        fi
        if [[ " ${allowed[$folder]} " != *" $included "* ]]; then
            echo "$relative:$number: $folder must not include $target"
            violations=$((violations + 1))
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

# The widgets see clips and sets through the library, never the SQL layer's connection: a
# widget that read the database itself would read it on the window's thread behind the
# library's back.
while IFS= read -r hit; do
    place="$(cut -d: -f1,2 <<<"${hit#"$root"/}")"
    echo "$place: ui/ uses the database connection; ask the library (src/library/)"
    violations=$((violations + 1))
done < <(grep -rnE '\bapp\.sql\b|\.state\.database\b|\bsqlite3_' "$root/ui" 2>/dev/null || true)

# The commands and the wiring never hold a widget of the window: they ask the operation of ui/
# that owns the control (the selected lines, the text panel's text, ...) and connect to the main
# window's signals, so a control can change inside ui/ without a change above it.
while IFS= read -r hit; do
    place="$(cut -d: -f1,2 <<<"${hit#"$root"/}")"
    echo "$place: outside ui/ uses the window's controls (ControlsOf, MainControls); ask the ui/ operation of that control or connect to the window's signal"
    violations=$((violations + 1))
done < <(grep -rnwE 'ControlsOf|MainControls' --include='*.h' --include='*.cpp' "$root" 2>/dev/null |
    grep -vE "^$root/ui/" || true)

# The sub-folders on a shortest path of includes from $1 to $2, both ends included; fails when
# $2 cannot be reached.
PathOfIncludes() {
    local from="$1" to="$2" node next
    local -A parent=(["$from"]="")
    local queue=("$from")
    while [ "${#queue[@]}" -gt 0 ]; do
        node="${queue[0]}"
        queue=("${queue[@]:1}")
        if [ "$node" = "$to" ]; then
            local path="$node"
            while [ "$node" != "$from" ]; do
                node="${parent[$node]}"
                path="$node $path"
            done
            echo "$path"
            return 0
        fi
        for next in ${successors[$node]-}; do
            if [ -z "${parent[$next]+set}" ]; then
                parent[$next]="$node"
                queue+=("$next")
            fi
        done
    done
    return 1
}

declare -A reported=()
for edge in "${!edge_files[@]}"; do
    from="${edge% *}"
    to="${edge#* }"
    path="$(PathOfIncludes "$to" "$from")" || continue
    cycle=($from $path)
    # One report per cycle, whichever of its edges found it.
    nodes=("${cycle[@]:0:${#cycle[@]}-1}")
    start=0
    for ((i = 1; i < ${#nodes[@]}; i++)); do
        [[ "${nodes[$i]}" < "${nodes[$start]}" ]] && start=$i
    done
    rotated=("${nodes[@]:$start}" "${nodes[@]:0:$start}")
    key="${rotated[*]}"
    [ -n "${reported[$key]+set}" ] && continue
    reported[$key]=1
    joined="${cycle[*]}"
    echo "cycle of includes: ${joined// / -> }"
    for ((i = 0; i < ${#cycle[@]} - 1; i++)); do
        printf '%s' "${edge_files["${cycle[$i]} ${cycle[$((i + 1))]}"]}"
    done
    violations=$((violations + 1))
done

if [ "$violations" -gt 0 ]; then
    echo "$violations include(s) against the layer graph"
    exit 1
fi
echo "layer graph respected"
