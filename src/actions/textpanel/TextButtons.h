#pragma once

#include <string>

#include "context/ButtonCaptions.h"

namespace tessaro {

class App;

// The buttons that work on the text editor's content.

// Cut, Copy, Paste, Replace Clip, Delete and Select All: only while the "Text" tab shows.
void TextToolClicked(App& app, ButtonId id);
// The add-item button: the editor's text becomes a new clip unless it is the text shown.
void AddItemClicked(App& app);

// Whether the editor's text is the text shown last, both without their trailing line breaks and
// with either kind of line end.
bool IsShownText(const std::string& editorText, const std::string& shownText);

}  // namespace tessaro
