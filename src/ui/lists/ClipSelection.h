#pragma once

namespace tessaro {

class App;

// Taking the clip list's selection over into the application state before a clip is shown or
// copied. `currentIndex` follows the list only through these operations.

// The list's current line becomes `currentIndex` and its entry the current one.
void SyncSelection(App& app);
// Makes current the entry behind line `currentIndex`; 1 done, 0 when there are no entries.
int SelectEntryOfLine(App& app);
void ShowSelectedClip(App& app);
void ShowCurrentClip(App& app);
void CopySelectedClip(App& app);
// A click on the list: 0 when no line is current, else the clip is shown (and copied while a
// list paste runs) and 1.
int ShowClickedClip(App& app);
// Selects line `currentIndex` alone and scrolls it into view.
void ReselectCurrentLine(App& app);
// The arrow keys: shows the clip of `currentIndex`.
void ShowLineAt(App& app);
// Starts the list paste at the newest clip.
void StartListAtTop(App& app);
// No line of the sets list selected or marked as current.
void ClearSetsSelection(App& app);

}  // namespace tessaro
