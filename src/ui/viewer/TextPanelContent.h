#pragma once

#include <QColor>
#include <QString>
#include <QTextCursor>
#include <Qt>
#include <string>

class QTextDocument;

namespace tessaro {

class App;

// The text panel's text and selection as the commands read and change them. Without a main
// window there is no panel: reads give nothing (a null cursor, an empty text) and changes do
// nothing.

// The panel's caret and selection; a change made through it changes the panel.
QTextCursor TextPanelSelection(App& app);
// Whether the panel shows a text it must not change (shown in part, or with long lines broken).
bool TextPanelIsReadOnly(App& app);
// Whether the person has typed into the clip shown since it was shown (and not stored it yet).
bool TextPanelHasUnsavedEdits(App& app);
std::string TextPanelPlainText(App& app);
// The panel's document, rich text and all; null without a main window.
const QTextDocument* TextPanelDocument(App& app);

// Puts `text` into the panel as plain text, selected whole.
void ShowTextSelected(App& app, const std::string& text);
void SelectAllInTextPanel(App& app);
void ClearTextPanel(App& app);
void MoveTextPanelCaretToStart(App& app);
void FocusTextPanel(App& app);
// Default text colour on `background`.
void ColourTextPanel(App& app, const QColor& background);
// A key meant for the panel reaches it as if typed there, when the panel has the focus; false
// when it has not.
bool PassKeyToTextPanel(App& app, Qt::Key key);

}  // namespace tessaro
