#pragma once

namespace tessaro {

class App;

// The start-up sequence up to a shown main window and an open clip database. Returns false when
// the process has been ended on the way (another copy runs, or no database could be had).
bool StartUp(App& app);

// The last start-up step: the program joins the clipboard viewer chain; the notification that
// joining produces is not captured.
void StartCollecting(App& app);

}  // namespace tessaro
