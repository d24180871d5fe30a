#include "app/events/ShortcutKeys.h"

#include "actions/ListPaste.h"
#include "context/App.h"
#include "ui/window/StatusLine.h"

namespace tessaro {

void HandleKeyChord(App& app, const KeyChord& chord) {
    AppState& state = app.state;
    const Settings& settings = app.settings;
    const bool ctrlAlt = chord.ctrl && chord.alt;
    bool handled = false;
    if (settings.topList && chord.key == MonitoredKey::T && ctrlAlt) {
        StartListPasteAtTop(app);
        handled = true;
    } else if (settings.reverseCase && chord.key == MonitoredKey::R && ctrlAlt) {
        state.combineMode = 0;
        ReverseCaseOfNewest(app);
        handled = true;
    } else if ((settings.listPaste || state.listPasteOn == 1) && chord.key == MonitoredKey::V &&
               chord.ctrl) {
        if (chord.alt) {
            state.combineMode = 0;
            ToggleListPaste(app);
            handled = true;
        } else if (state.listPasteOn == 1) {
            PasteNextInList(app);
            handled = true;
        }
    }
    if (handled) ResetStatusValues(app);
}

void WatchShortcutKeys(App& app) {
    app.platform.keys.SetChordHandler(
        [&app](const KeyChord& chord) { HandleKeyChord(app, chord); });
    // Without key reports the shortcuts are simply not there; everything else works.
    app.platform.keys.Start();
}

}  // namespace tessaro
