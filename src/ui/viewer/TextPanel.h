#pragma once

#include <QString>
#include <QTextEdit>

#include "ui/viewer/DisplayLines.h"

namespace tessaro {

class App;

// Where a web address stands in a text: its first character and its length (0: none there).
struct LinkRange {
    int start = 0;
    int length = 0;
};

// The web address (http, https, ftp, mailto, file or www.) that covers `position`, as a rich
// edit control recognises one: it runs to the next blank or line break.
LinkRange FindLinkAt(const QString& text, int position);

// The text editor of the "Text" tab. Its cut, copy and paste keys are the program's commands
// (the program, not the toolkit, owns the clipboard), and a click on a web address reports it.
class TextPanel : public QTextEdit {
    Q_OBJECT
  public:
    explicit TextPanel(QWidget* parent = nullptr);

  signals:
    void CutRequested();
    void CopyRequested();
    void PasteRequested();
    // A button went down over a web address; `link` is the whole address.
    void LinkPressed(const QString& link);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

// The editor keeps the character format at its caret through clearing and through a new plain
// text (a rich text's font, the information header's blue): after this, what is put in next is
// drawn in the editor's own font and colour.
void ForgetTextPanelFormat(QTextEdit& editor);
// The main window's text panel; null without a main window.
QTextEdit* TextPanelOf(App& app);
// Shows `display`, read-only, with `note` below it after an empty line, as the viewer's own
// words: they belong to no clip. The document is filled at once, so the panel lays out only
// what comes into view and the rest a little at a time.
void ShowWithViewerNote(QTextEdit& editor, const DisplayText& display, const QString& note);
// The editor's plain text without the viewer's note and without the breaks it shows long lines
// with: the clip's text as far as it is shown, what a search may find.
QString TextPanelClipText(const QTextEdit& editor);
// Where a place of the editor stands in TextPanelClipText.
int TextPanelClipPosition(const QTextEdit& editor, int documentPosition);
// Selects `length` characters of TextPanelClipText from its character `start`.
void SelectTextPanelClipText(QTextEdit& editor, int start, int length);
// Default text colour on `background`.
void SetTextPanelColours(QTextEdit& editor, const QColor& background);
// Selects from (first line, first character) to (last line, last character); lines are the
// editor's paragraphs, a character past a line's end stands for its end.
void SelectTextPanelRange(QTextEdit& editor, int firstLine, int firstChar, int lastLine,
                          int lastChar);

}  // namespace tessaro
