#pragma once

#include "platform/KeyMonitor.h"

namespace tessaro {

class App;

// The global shortcuts, tested in this order on every reported key press: Ctrl+Alt+T (list paste
// from the top, with "TopList"), Ctrl+Alt+R (case reversal, with "ReverseCase"), Ctrl+Alt+V
// (list paste on or off) and Ctrl+V (the next clip while list paste runs), both with "ListPaste"
// or while list paste runs.
void HandleKeyChord(App& app, const KeyChord& chord);

// Starts the desktop's key reports and sends them to HandleKeyChord.
void WatchShortcutKeys(App& app);

}  // namespace tessaro
