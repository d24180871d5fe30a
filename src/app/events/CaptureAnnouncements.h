#pragma once

namespace tessaro {

class App;

// Connects what the capture announces to the steps the window takes on it: the tray, the
// menus, the clip list, the viewer and the status line.
void ConnectCaptureAnnouncements(App& app);

}  // namespace tessaro
