#pragma once

namespace tessaro {

class App;

// The program comes to the front (or goes to the back): while collecting, the tray returns to
// "waiting" (or "combining") and the current line is selected again.
void OnApplicationActivation(App& app, bool activated);

// Connects the desktop's activation changes to OnApplicationActivation.
void WatchApplicationActivation(App& app);

}  // namespace tessaro
