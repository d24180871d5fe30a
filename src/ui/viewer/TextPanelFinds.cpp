#include "ui/viewer/TextPanelFinds.h"

#include <QTextEdit>

#include "ui/controls/MainControls.h"
#include "ui/viewer/TextPanel.h"

namespace tessaro {
namespace {

QTextEdit* PanelOf(App& app) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? nullptr : controls->textEditor;
}

}  // namespace

QString ShownClipText(App& app) {
    QTextEdit* panel = PanelOf(app);
    return panel == nullptr ? QString() : TextPanelClipText(*panel);
}

int ShownClipSelectionEnd(App& app) {
    QTextEdit* panel = PanelOf(app);
    return panel == nullptr ? 0 : TextPanelClipPosition(*panel, panel->textCursor().selectionEnd());
}

void SelectShownClipText(App& app, int start, int length) {
    if (QTextEdit* panel = PanelOf(app)) SelectTextPanelClipText(*panel, start, length);
}

void ReplaceTextPanelSelection(App& app, const QString& replacement) {
    QTextEdit* panel = PanelOf(app);
    if (panel == nullptr) return;
    QTextCursor cursor = panel->textCursor();
    cursor.insertText(replacement);
    panel->setTextCursor(cursor);
}

void ReplaceTextPanelPlaces(App& app, const std::vector<int>& places, int length,
                            const QString& replacement) {
    QTextEdit* panel = PanelOf(app);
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
