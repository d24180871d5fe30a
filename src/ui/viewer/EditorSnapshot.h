#pragma once

namespace tessaro {

class App;

// `editedText` and `editedRtf` (and the working clip's rich text) become the text panel's
// content; nothing happens without a window.
void TakeEditorSnapshot(App& app);

}  // namespace tessaro
