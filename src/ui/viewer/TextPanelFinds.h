#pragma once

#include <QString>
#include <vector>

namespace tessaro {

class App;

// The text panel as the find and replace commands search and change it: in the clip's text alone
// (TextPanelClipText), without the viewer's note and the breaks of long lines. Without a main
// window the text is empty and changes do nothing.

QString ShownClipText(App& app);
// Where the panel's selection ends, in ShownClipText.
int ShownClipSelectionEnd(App& app);
// Selects `length` characters of ShownClipText from its character `start`.
void SelectShownClipText(App& app, int start, int length);
// The selection gives way to `replacement`, which the caret then follows.
void ReplaceTextPanelSelection(App& app, const QString& replacement);
// Replaces `length` characters at each of `places` in turn, each place counted in the text as
// the replacements before it left it; one step for the panel's undo.
void ReplaceTextPanelPlaces(App& app, const std::vector<int>& places, int length,
                            const QString& replacement);

}  // namespace tessaro
