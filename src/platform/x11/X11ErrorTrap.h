#pragma once

#include <functional>

struct _XDisplay;

namespace tessaro {

// Xlib reports protocol errors (a window that closed while we asked about it, an owner that
// vanished mid-transfer) through one handler for the whole process, whose default ends the
// process. Errors on the displays registered here are ignored: every caller checks the result
// of its calls instead. Errors on other displays (Qt's) go to the handler that was there before.
void IgnoreErrorsOf(_XDisplay* display);
void StopIgnoringErrorsOf(_XDisplay* display);
// The serial number of the latest request that failed on a registered display; 0 when none has.
// With NextRequest() taken before a few requests and an XSync after them, it tells whether any
// of them failed.
unsigned long LastFailedRequestOf(_XDisplay* display);

// A connection to the X server that breaks (the server went away) would end the process from
// whichever thread's Xlib call found it broken, the way Xlib's default does it. A registered
// display, and one handed to `SurviveConnectionLossOf` (Qt's), is only marked lost instead:
// every call on it fails from then on, and the thread that waits on its socket stops there.
void SurviveConnectionLossOf(_XDisplay* display);
bool ConnectionLostOf(_XDisplay* display);
// `lost` hears, on the thread that found it, of each connection of the process that broke; it
// must return at once. Empty: nobody is told.
void SetConnectionLossHandler(std::function<void()> lost);

}  // namespace tessaro
