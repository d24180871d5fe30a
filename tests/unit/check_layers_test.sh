#!/usr/bin/env bash
# The layer check itself: a tree with an upward include and a shipped include of a test double
# must fail and name both lines; the same tree without them must pass.
set -euo pipefail
check="$(dirname "$0")/../../scripts/check-layers.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/ui/lists" "$tree/app" "$tree/platform/fake" "$tree/store"
printf '#include "ui/lists/Model.h"\n#include "context/App.h"\n' >"$tree/ui/lists/View.cpp"
printf '#include "store/Rows.h"\n' >"$tree/app/Startup.cpp"
printf '#include "platform/Clock.h"\n' >"$tree/platform/fake/FakeClock.h"
printf '#include "app/Startup.h"\n' >"$tree/main.cpp"

"$check" "$tree" >/dev/null || { echo "a clean tree was refused"; exit 1; }

printf '  #include "app/Startup.h"\n' >>"$tree/ui/lists/View.cpp"
printf '#include "platform/fake/FakeClock.h"\n' >>"$tree/store/Rows.cpp"
if output="$("$check" "$tree")"; then
    echo "an upward include passed"; exit 1
fi
grep -q 'ui/lists/View.cpp:3: ui must not include app/Startup.h' <<<"$output" ||
    { echo "upward include not named: $output"; exit 1; }
grep -q 'store/Rows.cpp:1: includes the test double platform/fake/FakeClock.h' <<<"$output" ||
    { echo "test double not named: $output"; exit 1; }

mkdir -p "$tree/newfolder"
printf '\n' >"$tree/newfolder/Thing.cpp"
if "$check" "$tree" >/dev/null; then echo "a folder outside the graph passed"; exit 1; fi
echo "layer check behaves"
