#!/usr/bin/env bash
# Fails when a folder of src/ includes a folder it must not: the folders form one stack and
# every include points down it. The allowed graph is written here once; docs/ARCHITECTURE.md
# draws it. Usage: scripts/check-layers.sh [source root, default src]
set -euo pipefail
root="${1:-$(dirname "$0")/../src}"

# folder -> the folders its files may include (besides itself); base, the text and name
# helpers, sits below everything and includes nothing of ours
declare -A allowed=(
    [base]=""
    [platform]="base"
    [store]="platform base"
    [settings]="store platform base"
    [rtf]="base"
    [state]="store platform base"
    [capture]="state settings store rtf platform base"
    [context]="capture state settings store rtf platform base"
    [ui]="context capture state settings store rtf platform base"
    [actions]="ui context capture state settings store rtf platform base"
    [app]="actions ui context capture state settings store rtf platform base"
    [main]="app actions ui context capture state settings store rtf platform base"
)

violations=0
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
        [ "$included" = "$folder" ] && continue
        if [[ " ${allowed[$folder]} " != *" $included "* ]]; then
            echo "$relative:$number: $folder must not include $target"
            violations=$((violations + 1))
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if [ "$violations" -gt 0 ]; then
    echo "$violations include(s) against the layer graph"
    exit 1
fi
echo "layer graph respected"
