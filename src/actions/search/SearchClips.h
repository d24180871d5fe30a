#pragma once

#include "ui/search/FindRequest.h"

namespace tessaro {

class App;

// Finding text in the text panel, replacing it there, and "Search Clips", which goes down the
// list from the newest clip and stops on the next clip that holds the text. Replacing changes
// only the text panel; "Replace Clip" stores the result. The dialogs themselves are opened by
// the layer that wires their signals to `HandleFindReplace`.

// "Find" and "Search 'Text' entry...": the search starts from the list's current line.
void FindInText(App& app);
// "Find and replace text...".
void FindAndReplace(App& app);
// "Search Clips" and "Search All Clips...": the walk starts again at the top line, which is
// shown; the search returns to the current line when nothing more is found.
void SearchAllClips(App& app);
// Shows the next clip of the walk in the text panel as plain text; sets `walkAtEnd` when the
// walk has passed the last line.
void ShowNextSearchClip(App& app);
// A button of the dialog, or its closing.
void HandleFindReplace(App& app, const FindRequest& request);

}  // namespace tessaro
