#pragma once

#include <string>

namespace tessaro {

class App;

// Putting clips back on the clipboard one after another, and the case reversal of the newest.

// The list-paste button and Ctrl+Alt+V: list paste on (collecting goes off) or off again.
void ToggleListPaste(App& app);
// A paste in list paste has taken the current clip: the next line's text goes on the clipboard
// (ListPastePresses decides when).
void AdvanceListPaste(App& app);
// Ctrl+Alt+T: list paste starts at the top; the newest clip is on the clipboard at once.
void StartListPasteAtTop(App& app);
// Ctrl+Alt+R: the newest clip's text with the case of its letters reversed on the clipboard.
void ReverseCaseOfNewest(App& app);

}  // namespace tessaro
