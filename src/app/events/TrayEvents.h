#pragma once

namespace tessaro {

class App;

// Clicks on the tray icon. After each event the status values return to the active set.

// A left click brings the main window back (and the tray to waiting or combining).
void TrayLeftClicked(App& app);
// The tray menu of a right click has closed: the window shows, whatever was chosen.
void TrayMenuClosed(App& app);
// "Show Tessaro Window": a minimised or hidden main window comes back.
void ShowWindowFromTray(App& app);

}  // namespace tessaro
