#pragma once

namespace tessaro {

class App;

// The commands of the text panel that move text between it and the clipboard.

// Cut: the selection goes to the clipboard and becomes a new clip; the rest replaces the clip.
void CutEditorSelection(App& app);
// Copy: the selection goes to the clipboard and is captured as a new clip; the panels stay.
void CopyEditorSelection(App& app);
// Paste: the clipboard's content is inserted at the caret (rich text when offered).
void PasteIntoEditor(App& app);
void SelectAllInEditor(App& app);
// Delete: the panel's selection goes, without capturing anything.
void DeleteEditorSelection(App& app);

}  // namespace tessaro
