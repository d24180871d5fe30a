#pragma once

namespace tessaro {

class App;

// Taking the clip list's selection over into the application state before a clip is shown or
// copied. `currentIndex` follows the list only through these operations (and those that show the
// chosen line's clip, viewer/SelectedClip, which start with them).

// The list's current line becomes `currentIndex` and its entry the current one.
void SyncSelection(App& app);
// Makes current the entry behind line `currentIndex`; 1 done, 0 when there are no entries.
int SelectEntryOfLine(App& app);
// No line of the sets list selected or marked as current.
void ClearSetsSelection(App& app);

}  // namespace tessaro
