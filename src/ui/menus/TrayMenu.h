#pragma once

namespace tessaro {

class App;

// The tray icon's popup menu: show the window, exit, the collecting item and up to eight clips
// (the first 35 characters of each line's title).
void RebuildTrayMenu(App& app);

}  // namespace tessaro
