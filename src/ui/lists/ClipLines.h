#pragma once

#include <string>
#include <vector>

namespace tessaro {

class App;

// The clip list's lines as the commands ask for them and change them. Without a main window
// there are no lines: reads give none (-1, 0, empty) and changes do nothing.

// How many lines are selected, and which, top first.
int SelectedClipCount(App& app);
std::vector<int> SelectedClipLines(App& app);
// The entry a line shows (-1 for no such line), and the line that shows an entry (-1: none).
int EntryOfClipLine(App& app, int line);
int ClipLineOfEntry(App& app, int entry);
// The text a line shows in a column (0: the clip's title, 1: its note or source).
std::string ClipLineText(App& app, int line, int column);

// Selects the line too, keeping the others selected; it becomes current and comes into view.
void SelectClipLine(App& app, int line);
// The line becomes the current and only selected one.
void SelectOnlyClipLine(App& app, int line);
void ClearClipLineSelection(App& app);
// The entries behind the lines changed: the lines are drawn again.
void ClipLineChanged(App& app, int line);
void AllClipLinesChanged(App& app);
// The keyboard goes to the clip list.
void FocusClipList(App& app);

}  // namespace tessaro
