/*
 * Gives commands access to the text panel without handling its absence themselves. The panel is
 * looked up anew through TextPanelOf on every call and no pointer to it is kept, so the functions
 * can be called in any order, with or without a main window.
 */
#include "ui/viewer/TextPanelContent.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include "ui/viewer/TextPanel.h"

namespace tessaro {
// The cursor is a copy: editing through it changes the document, but moving it leaves the panel's
// caret alone until it is given back with setTextCursor.
QTextCursor TextPanelSelection(App& app) {
    QTextEdit* panel = TextPanelOf(app);
    return panel == nullptr ? QTextCursor() : panel->textCursor();
}

bool TextPanelIsReadOnly(App& app) {
    QTextEdit* panel = TextPanelOf(app);
    return panel != nullptr && panel->isReadOnly();
}

// A read-only panel counts as unedited whatever its document's modified flag says.
bool TextPanelHasUnsavedEdits(App& app) {
    QTextEdit* panel = TextPanelOf(app);
    return panel != nullptr && !panel->isReadOnly() && panel->document()->isModified();
}

// UTF-8 of everything in the panel, including a viewer's note and display breaks, which
// TextPanelClipText would leave out.
std::string TextPanelPlainText(App& app) {
    QTextEdit* panel = TextPanelOf(app);
    return panel == nullptr ? std::string() : panel->toPlainText().toStdString();
}

const QTextDocument* TextPanelDocument(App& app) {
    QTextEdit* panel = TextPanelOf(app);
    return panel == nullptr ? nullptr : panel->document();
}

void ShowTextSelected(App& app, const std::string& text) {
    QTextEdit* panel = TextPanelOf(app);
    if (panel == nullptr) return;
    panel->setPlainText(QString::fromStdString(text));
    panel->selectAll();
}

void SelectAllInTextPanel(App& app) {
    if (QTextEdit* panel = TextPanelOf(app)) panel->selectAll();
}

void ClearTextPanel(App& app) {
    if (QTextEdit* panel = TextPanelOf(app)) panel->clear();
}

void MoveTextPanelCaretToStart(App& app) {
    if (QTextEdit* panel = TextPanelOf(app)) panel->moveCursor(QTextCursor::Start);
}

void FocusTextPanel(App& app) {
    if (QTextEdit* panel = TextPanelOf(app)) panel->setFocus();
}

void ColourTextPanel(App& app, const QColor& background) {
    if (QTextEdit* panel = TextPanelOf(app)) SetTextPanelColours(*panel, background);
}

// sendEvent delivers before it returns, so both events can live on the stack. They carry no text,
// so a letter key would insert nothing; true means the key was delivered, not that it had an
// effect.
bool PassKeyToTextPanel(App& app, Qt::Key key) {
    QTextEdit* panel = TextPanelOf(app);
    if (panel == nullptr || !panel->hasFocus()) return false;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    QApplication::sendEvent(panel, &release);
    return true;
}

}  // namespace tessaro
