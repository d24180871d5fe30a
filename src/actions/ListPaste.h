#pragma once

#include <string>

namespace tessaro {

class App;

// Putting clips back on the clipboard one after another, and the case reversal of the newest.

// The list-paste button and Ctrl+Alt+V: list paste on (collecting goes off) or off again.
void ToggleListPaste(App& app);
// Ctrl+V in any program while list paste runs: the next line's text goes on the clipboard.
void PasteNextInList(App& app);
// Ctrl+Alt+T: list paste starts at the top; the newest clip is on the clipboard at once.
void StartListPasteAtTop(App& app);
// Ctrl+Alt+R: the newest clip's text with the case of its letters reversed on the clipboard.
void ReverseCaseOfNewest(App& app);

}  // namespace tessaro
