#!/usr/bin/env bash
# The layer check itself: a tree with an upward include, the widgets including the store or
# using the database connection, a shipped include of a test double, includes of a desktop
# module from above platform/ and a command or the wiring reaching the window's controls must
# fail and name each line; the same tree
# without them must pass. Sub-folders of actions/ and ui/ that include each other in a loop
# must fail, naming every include of the loop.
set -euo pipefail
check="$(dirname "$0")/../../scripts/check-layers.sh"
tree="$(mktemp -d)"
cycles="$(mktemp -d)"
trap 'rm -rf "$tree" "$cycles"' EXIT
mkdir -p "$tree/ui/lists" "$tree/app" "$tree/platform/fake" "$tree/store"
printf '#include "ui/lists/Model.h"\n#include "context/App.h"\n' >"$tree/ui/lists/View.cpp"
printf '#include "store/Rows.h"\n' >"$tree/app/Startup.cpp"
printf '#include "platform/Clock.h"\n' >"$tree/platform/fake/FakeClock.h"
printf '#include "app/Startup.h"\n#include "platform/x11/Connection.h"\n' >"$tree/main.cpp"
mkdir -p "$tree/platform/qt" "$tree/context"
printf '#include "platform/posix/Guard.h"\n#include "platform/wayland/Keys.h"\n' \
    >"$tree/platform/qt/Desktop.cpp"
printf '#include "platform/Guard.h"\n' >"$tree/context/App.h"
mkdir -p "$tree/ui/controls" "$tree/ui/viewer" "$tree/actions/search"
printf 'struct MainControls {};\nMainControls* ControlsOf(App& app);\n' \
    >"$tree/ui/controls/MainControls.h"
printf '#include "ui/controls/MainControls.h"\nvoid Clear(App& app) { ControlsOf(app); }\n' \
    >"$tree/ui/viewer/Panel.cpp"
printf '#include "ui/viewer/Panel.h"\nvoid Find(App& app) { FindInPanel(app); }\n' \
    >"$tree/actions/search/Find.cpp"

"$check" "$tree" >/dev/null || { echo "a clean tree was refused"; exit 1; }

printf '  #include "app/Startup.h"\n#include "store/Rows.h"\n' >>"$tree/ui/lists/View.cpp"
printf 'int Count(App& app) { return app.sql.Execute("SELECT 1", app.state.database); }\n' \
    >"$tree/ui/lists/Counts.cpp"
printf '#include "platform/fake/FakeClock.h"\n' >>"$tree/store/Rows.cpp"
printf '#include "platform/posix/Guard.h"\n' >>"$tree/context/App.h"
printf '#include "platform/wayland/Keys.h"\n#include "platform/x11/Connection.h"\n' \
    >>"$tree/app/Startup.cpp"
printf '#include "ui/controls/MainControls.h"\n' >>"$tree/actions/search/Find.cpp"
printf 'void Focus(App& app) { ControlsOf(app)->textEditor->setFocus(); }\n' \
    >>"$tree/actions/search/Find.cpp"
printf 'void Wire(MainControls& controls);\n' >"$tree/app/Wiring.h"
if output="$("$check" "$tree")"; then
    echo "an upward include passed"; exit 1
fi
grep -q 'ui/lists/View.cpp:3: ui must not include app/Startup.h' <<<"$output" ||
    { echo "upward include not named: $output"; exit 1; }
grep -q 'ui/lists/View.cpp:4: ui must not include store/Rows.h' <<<"$output" ||
    { echo "the widgets reaching the store not named: $output"; exit 1; }
grep -q 'ui/lists/Counts.cpp:1: ui/ uses the database connection' <<<"$output" ||
    { echo "the widgets reading the database not named: $output"; exit 1; }
grep -q 'store/Rows.cpp:1: includes the test double platform/fake/FakeClock.h' <<<"$output" ||
    { echo "test double not named: $output"; exit 1; }
for desktop in 'context/App.h:2: context must not include platform/posix/Guard.h' \
    'app/Startup.cpp:2: app must not include platform/wayland/Keys.h' \
    'app/Startup.cpp:3: app must not include platform/x11/Connection.h'; do
    grep -qF "$desktop" <<<"$output" || { echo "desktop module include not named: $output"; exit 1; }
done
for controls in 'actions/search/Find.cpp:3: outside ui/ uses the window' \
    'actions/search/Find.cpp:4: outside ui/ uses the window' \
    "app/Wiring.h:1: outside ui/ uses the window's controls"; do
    grep -qF "$controls" <<<"$output" || { echo "a reach into the controls not named: $output"; exit 1; }
done
if grep -q '^ui/' <<<"$(grep 'uses the window' <<<"$output")"; then
    echo "ui/ itself was refused its own controls: $output"; exit 1
fi

mkdir -p "$tree/newfolder"
printf '\n' >"$tree/newfolder/Thing.cpp"
if "$check" "$tree" >/dev/null; then echo "a folder outside the graph passed"; exit 1; fi

# Sub-folders that include each other one way pass.
mkdir -p "$cycles/actions/clips" "$cycles/actions/sets" "$cycles/ui/lists" "$cycles/ui/window" \
    "$cycles/ui/search" "$cycles/ui/viewer"
printf '#include "actions/sets/Checks.h"\n' >"$cycles/actions/clips/Move.cpp"
printf '#include "ui/window/Controls.h"\n' >"$cycles/ui/lists/View.cpp"
printf '#include "ui/lists/View.h"\n' >"$cycles/ui/viewer/Panel.cpp"
: >"$cycles/ui/window/Controls.cpp"
printf '#include "ui/window/Controls.h"\n' >"$cycles/ui/search/Dialog.cpp"
"$check" "$cycles" >/dev/null || { echo "sub-folders without a loop were refused"; exit 1; }

ExpectRefusal() {  # what the tree now holds, then the lines the report must name
    local what="$1" output
    shift
    if output="$("$check" "$cycles")"; then echo "$what passed"; exit 1; fi
    for expected in "$@"; do
        grep -qF "$expected" <<<"$output" || { echo "$what: '$expected' not in: $output"; exit 1; }
    done
}

printf '#include "ui/lists/View.h"\n#include "actions/clips/Move.h"\n' >"$cycles/actions/sets/Choice.cpp"
ExpectRefusal "a loop between actions/clips and actions/sets" \
    "cycle of includes: actions/clips -> actions/sets -> actions/clips" \
    "actions/clips/Move.cpp:1 includes actions/sets/Checks.h" \
    "actions/sets/Choice.cpp:2 includes actions/clips/Move.h"
rm "$cycles/actions/sets/Choice.cpp"

printf '#include "ui/search/Dialog.h"\n' >>"$cycles/ui/window/Controls.cpp"
ExpectRefusal "a loop between ui/search and ui/window" \
    "cycle of includes: ui/search -> ui/window -> ui/search" \
    "ui/search/Dialog.cpp:1 includes ui/window/Controls.h" \
    "ui/window/Controls.cpp:1 includes ui/search/Dialog.h"

# A loop through three sub-folders is named with each of its includes.
printf '#include "ui/viewer/Panel.h"\n' >"$cycles/ui/window/Controls.cpp"
ExpectRefusal "a loop through the lists, the window and the viewer" \
    "cycle of includes: " \
    "ui/lists/View.cpp:1 includes ui/window/Controls.h" \
    "ui/window/Controls.cpp:1 includes ui/viewer/Panel.h" \
    "ui/viewer/Panel.cpp:1 includes ui/lists/View.h"
echo "layer check behaves"
