#pragma once

#include <QWidget>

namespace tessaro {

class App;

// Shows the window in front of all others without moving or sizing it.
void BringWindowToFront(QWidget* window);

// A minimised main window is restored and brought to the front.
void RaiseMainWindow(App& app);

// Before a box about a database failure: a minimised main window, or one hidden in the tray, is
// shown and brought to the front. Nothing happens once the exit routine has hidden it.
void RaiseMainWindowForFailureBox(App& app);

}  // namespace tessaro
