#pragma once

#include "platform/RemoteFrames.h"

namespace tessaro {

class App;

// What the first copy does for later copies of the program: a plain second start brings the
// window to the front, and each command-line call ("show", "toggle-collecting", "list",
// "copy", "add", and "list-paste", "top-list", "reverse-case" for the Ctrl+Alt shortcuts) is
// run on the GUI thread through the same paths as the window's own commands and keys. From now
// on until the guard is released.
void AnswerLaterCopies(App& app);

// The reply to one command-line request.
RemoteFrame AnswerRemoteRequest(App& app, const RemoteFrame& request);

}  // namespace tessaro
