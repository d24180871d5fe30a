#pragma once

namespace tessaro {

class App;

// Opens the main window with its tray icon and draws its buttons; the app keeps the window.
// Every control's signal is wired here to what it does: the window only reports.
void CreateMainWindow(App& app);

}  // namespace tessaro
