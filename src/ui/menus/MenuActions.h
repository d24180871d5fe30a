#pragma once

#include <QString>

#include "context/Command.h"

class QAction;
class QMenu;

namespace tessaro {

class App;

// A menu item that carries its command number (as its data and in its object name,
// "command<number>") and runs the command through Dispatch when chosen.
QAction* AddCommand(App& app, QMenu& menu, const QString& text, Command command);

// Takes every item out of a menu. The items go once control returns to the event loop, so a
// menu may be rebuilt by the very command one of its items started.
void ClearMenu(QMenu& menu);

}  // namespace tessaro
