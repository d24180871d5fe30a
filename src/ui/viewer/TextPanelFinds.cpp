/*
 * Connects searching and replacing to the text panel. Reading and selecting translate between clip
 * text and document positions through the TextPanel functions; ReplaceTextPanelPlaces uses its
 * places as document positions directly, and the two agree only where no display breaks come
 * before them.
 */
#include "ui/viewer/TextPanelFinds.h"

#include <QTextEdit>

#include "ui/viewer/TextPanel.h"

namespace tessaro {
QString ShownClipText(App& app) {
    QTextEdit* panel = TextPanelOf(app);
    return panel == nullptr ? QString() : TextPanelClipText(*panel);
}

int ShownClipSelectionEnd(App& app) {
    QTextEdit* panel = TextPanelOf(app);
    // selectionEnd() is the later end whichever way the selection was made.
    return panel == nullptr ? 0 : TextPanelClipPosition(*panel, panel->textCursor().selectionEnd());
}

void SelectShownClipText(App& app, int start, int length) {
    if (QTextEdit* panel = TextPanelOf(app)) SelectTextPanelClipText(*panel, start, length);
}

void ReplaceTextPanelSelection(App& app, const QString& replacement) {
    QTextEdit* panel = TextPanelOf(app);
    if (panel == nullptr) return;
    QTextCursor cursor = panel->textCursor();
    cursor.insertText(replacement);
    // textCursor() gave a copy, so it is handed back to move the panel's own caret.
    panel->setTextCursor(cursor);
}

// Replacing "X" by "YY" in "aXbX" needs the places 1 and 4, not 1 and 3, since the first
// replacement moves the rest along by one.
void ReplaceTextPanelPlaces(App& app, const std::vector<int>& places, int length,
                            const QString& replacement) {
    QTextEdit* panel = TextPanelOf(app);
    if (panel == nullptr) return;
    QTextCursor cursor = panel->textCursor();
    cursor.beginEditBlock();
    for (int at : places) {
        cursor.setPosition(at);
        cursor.setPosition(at + length, QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
    }
    cursor.endEditBlock();
    panel->setTextCursor(cursor);
}

}  // namespace tessaro
