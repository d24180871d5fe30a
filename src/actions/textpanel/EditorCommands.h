#pragma once

namespace tessaro {

class App;

// A text shown in part, or with its long lines broken, is read-only: what the panel shows is
// not the clip's text, and storing it would lose the rest. True (and "Action Failed") then.
bool RefuseReadOnlyPanel(App& app);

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
