#pragma once

#include <QWidget>

namespace tessaro {

class App;

// Shows the window in front of all others without moving or sizing it.
void BringWindowToFront(QWidget* window);

// Before a box about a failure: a minimised main window is restored and brought to the front.
void RaiseMainWindow(App& app);

}  // namespace tessaro
