#pragma once

#include "platform/KeyMonitor.h"

namespace tessaro {

class App;
class ListPastePresses;

// The global shortcuts, tested in this order on every reported key press: Ctrl+Alt+T (list paste
// from the top, with "TopList"), Ctrl+Alt+R (case reversal, with "ReverseCase"), Ctrl+Alt+V
// (list paste on or off) and Ctrl+V (a press for `presses`, which moves to the next clip once
// the paste has taken the current one, while list paste runs), both with "ListPaste" or while
// list paste runs.
void HandleKeyChord(App& app, ListPastePresses& presses, const KeyChord& chord);

// Ctrl+Alt with `key` as HandleKeyChord answers it (also what a desktop without global keys
// reaches through a command-line call): false when its setting leaves the key unused.
bool RunCtrlAltShortcut(App& app, MonitoredKey key);

// The show-window hotkey was pressed: the main window is minimised when it is the window the user
// works in, else restored and brought to the front with the focus in the clip list.
void ShowHotkeyPressed(App& app);

// Starts the desktop's key reports and sends them to HandleKeyChord; what other programs fetch
// of our clipboard content goes to the same list paste presses.
void WatchShortcutKeys(App& app);

}  // namespace tessaro
