#pragma once

#include <QIcon>

namespace tessaro {

// Makes the program's pictures (":/tessaro/...") available; safe to call more than once.
void LoadResources();

// The program's icon in every size it is drawn in (window frames, task bars, the tray host's
// lists); the installed desktop entry names the same picture.
QIcon ProgramIcon();

}  // namespace tessaro
