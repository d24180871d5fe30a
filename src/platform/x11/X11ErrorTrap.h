#pragma once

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

}  // namespace tessaro
