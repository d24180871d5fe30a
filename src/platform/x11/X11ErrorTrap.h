#pragma once

struct _XDisplay;

namespace tessaro {

// Xlib reports protocol errors (a window that closed while we asked about it, an owner that
// vanished mid-transfer) through one handler for the whole process, whose default ends the
// process. Errors on the displays registered here are ignored: every caller checks the result
// of its calls instead. Errors on other displays (Qt's) go to the handler that was there before.
void IgnoreErrorsOf(_XDisplay* display);
void StopIgnoringErrorsOf(_XDisplay* display);

}  // namespace tessaro
