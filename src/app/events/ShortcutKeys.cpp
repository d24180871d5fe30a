#include "app/events/ShortcutKeys.h"

#include <memory>

#include "actions/listpaste/ListPaste.h"
#include "actions/listpaste/ListPastePresses.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/ClipLines.h"
#include "ui/window/WindowFront.h"

namespace tessaro {

void HandleKeyChord(App& app, ListPastePresses& presses, const KeyChord& chord) {
    // Ctrl+Alt chords end in this branch even when the key is unused, so Ctrl+Alt+V is never also
    // counted as a Ctrl+V press.
    if (chord.ctrl && chord.alt) {
        RunCtrlAltShortcut(app, chord.key);
    } else if (chord.ctrl && chord.key == MonitoredKey::V && app.state.listPasteOn == 1) {
        presses.Pressed();
        ResetStatusValues(app);
    }
}

bool RunCtrlAltShortcut(App& app, MonitoredKey key) {
    AppState& state = app.state;
    const Settings& settings = app.settings;
    if (key == MonitoredKey::T && settings.topList) {
        StartListPasteAtTop(app);
    } else if (key == MonitoredKey::R && settings.reverseCase) {
        state.combineMode = 0;
        ReverseCaseOfNewest(app);
    } else if (key == MonitoredKey::V && (settings.listPaste || state.listPasteOn == 1)) {
        // A running list paste keeps this key alive with the setting off, so it can still be
        // switched off.
        state.combineMode = 0;
        ToggleListPaste(app);
    } else {
        return false;
    }
    ResetStatusValues(app);
    return true;
}

void ShowHotkeyPressed(App& app) {
    QWidget* window = app.mainWindow.get();
    if (window == nullptr) return;
    if (app.platform.windows.ForegroundWindow() == static_cast<WindowId>(window->winId())) {
        window->showMinimized();
        return;
    }
    window->showNormal();
    BringWindowToFront(window);
    FocusClipList(app);
}

void WatchShortcutKeys(App& app) {
    // Shared by the two handlers, which the platform services keep as long as they run.
    auto presses = std::make_shared<ListPastePresses>(app);
    // Both handlers are installed before Start, so the first key report already finds its
    // receiver; they must share one ListPastePresses, since presses and fetches are matched there.
    app.platform.clipboardWriter.SetFetchHandler(
        [presses](const ClipboardFetch& fetch) { presses->Fetched(fetch); });
    app.platform.keys.SetChordHandler(
        [&app, presses](const KeyChord& chord) { HandleKeyChord(app, *presses, chord); });
    // Whichever hotkey it is (only the show-window hotkey is ever registered).
    app.platform.hotkeys.SetPressHandler([&app](int) { ShowHotkeyPressed(app); });
    // Without key reports the shortcuts are simply not there; everything else works.
    app.platform.keys.Start();
}

}  // namespace tessaro
