#pragma once

#include "platform/Dialogs.h"

namespace tessaro {

class App;

// Puts the input box at its place beside the main window's button column, with a prompt of
// `width` × `height` (at least 128 × 20). The window's place is remembered on the way, as a
// settings save would.
void PlaceInputBox(App& app, TextQuestion& question, int width, int height);

}  // namespace tessaro
