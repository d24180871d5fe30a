#pragma once

#include "context/Command.h"

namespace tessaro {

class App;

// Carries out a numbered command from a menu item, a tray item or a keyboard shortcut. After the
// command the status values return to the active set (drawn at the next status refresh).
void Dispatch(App& app, Command command);

}  // namespace tessaro
