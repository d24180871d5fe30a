#pragma once

namespace tessaro {

class App;

// "Select options": the options window opens over the main window, which stays disabled until
// the options are approved; every control of the window is wired to what it does.
void OpenOptionsWindow(App& app);

}  // namespace tessaro
