/*
 * Lets the user edit the clip's text while the program keeps control of the clipboard keys, link
 * clicks and dropped data. The free functions fill, colour and select in the editor. Text shown in
 * part or with broken lines carries marks on its blocks: ShowWithViewerNote sets them, and
 * TextPanelClipText reads them back to leave out what is not the clip's. Positions therefore come
 * in two kinds, those of the document and those of the clip's text, and have to be translated
 * between the two.
 */
#include "ui/viewer/TextPanel.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>

#include "ui/controls/MainControls.h"

namespace tessaro {
namespace {

bool EndsLink(QChar c) {
    return c.isSpace() || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Near the end of the text mid() gives fewer characters than asked for, so a prefix that does not
// fit compares unequal.
bool StartsWithLinkPrefix(const QString& text, int at) {
    static const char* const kPrefixes[] = {"http://", "https://", "ftp://",
                                            "mailto:", "file:",    "www."};
    for (const char* prefix : kPrefixes)
        if (text.mid(at, static_cast<int>(qstrlen(prefix)))
                .compare(QLatin1String(prefix), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

// Widens `position` to the whole word, then takes the first prefix that begins at or before it. In
// "see (file:x now" position 8 gives the word 4 to 11; the prefix matches at 5, so the result is
// {5, 6}. On the bracket itself, position 4, there is no link.
LinkRange FindLinkAt(const QString& text, int position) {
    // A caret after the last character has a position equal to the size, which would be out of
    // range for at().
    if (position < 0 || position >= text.size() || EndsLink(text.at(position))) return {};
    int start = position;
    while (start > 0 && !EndsLink(text.at(start - 1))) --start;
    int end = position;
    while (end < text.size() && !EndsLink(text.at(end))) ++end;
    // A word may carry an address after a bracket or quote: look for the prefix inside it.
    for (int at = start; at <= position; ++at)
        if (StartsWithLinkPrefix(text, at)) return {at, end - at};
    return {};
}

TextPanel::TextPanel(QWidget* parent) : QTextEdit(parent) {
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Without tracking, move events come only while a button is held, and the pointer would not
    // change when it merely passes over a link.
    viewport()->setMouseTracking(true);
}

// The three matched keys end here as signals and never reach QTextEdit, which would otherwise use
// the clipboard itself. For other keys the base class decides whether the event is accepted, hence
// the early return.
void TextPanel::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cut)) {
        emit CutRequested();
    } else if (event->matches(QKeySequence::Copy)) {
        emit CopyRequested();
    } else if (event->matches(QKeySequence::Paste)) {
        emit PasteRequested();
    } else {
        QTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TextPanel::mousePressEvent(QMouseEvent* event) {
    // A link of rich text (copied from a web page) shows a text of its own over its address.
    const QString anchor = anchorAt(event->position().toPoint());
    if (!anchor.isEmpty() && event->button() == Qt::LeftButton) {
        emit LinkPressed(anchor);
        event->accept();
        return;
    }
    const QTextCursor at = cursorForPosition(event->position().toPoint());
    const QTextBlock block = at.block();
    const LinkRange link = FindLinkAt(block.text(), at.positionInBlock());
    if (link.length > 0 && event->button() == Qt::LeftButton) {
        // Link offsets count from the start of the block, cursor positions from the start of the
        // document: a link {5, 6} in a block at 100 selects 105 to 111. The selection is set
        // before the signal, so a receiver finds the address already selected.
        QTextCursor selection(block);
        selection.setPosition(block.position() + link.start);
        selection.setPosition(block.position() + link.start + link.length, QTextCursor::KeepAnchor);
        setTextCursor(selection);
        emit LinkPressed(block.text().mid(link.start, link.length));
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void TextPanel::mouseMoveEvent(QMouseEvent* event) {
    // The base class goes first, so that the pointer shape set below is the one that stays.
    QTextEdit::mouseMoveEvent(event);
    const QTextCursor at = cursorForPosition(event->position().toPoint());
    const bool overLink = !anchorAt(event->position().toPoint()).isEmpty() ||
                          FindLinkAt(at.block().text(), at.positionInBlock()).length > 0;
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

bool TextPanel::canInsertFromMimeData(const QMimeData* source) const {
    // Dropped text only; pasting goes through the program's clipboard reader.
    return source->hasText();
}

// Takes only the plain text, so fonts and pictures of the source are left behind. textCursor() is
// a copy, but inserting through it changes the document.
void TextPanel::insertFromMimeData(const QMimeData* source) {
    if (source->hasText()) textCursor().insertText(source->text());
}

QTextEdit* TextPanelOf(App& app) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? nullptr : controls->textEditor;
}

void ForgetTextPanelFormat(QTextEdit& editor) {
    editor.setCurrentCharFormat(QTextCharFormat());
}

// Marks can be set only once the text is in, since setPlainText builds new blocks. With a display
// text of 10 characters the empty line starts at 11 and the note at 12; both lie past 10 and are
// marked, while the last block of the clip starts at 10 or before.
void ShowWithViewerNote(QTextEdit& editor, const DisplayText& display, const QString& note) {
    editor.setReadOnly(true);
    editor.setPlainText(display.text + QStringLiteral("\n\n") + note);
    QTextDocument& document = *editor.document();
    MarkDisplayBreaks(document, display.breaks);
    // The empty line and the note.
    for (QTextBlock block = document.lastBlock();
         block.isValid() && block.position() > display.text.size(); block = block.previous())
        block.setUserState(static_cast<int>(PanelBlock::ViewerNote));
}

// Walks back over the marked blocks to the first of them. If that is the empty line at 11,
// noteStart becomes 10 and left(10) is the display text without the line break after it. With no
// marked block noteStart stays -1 and the whole text is used.
QString TextPanelClipText(const QTextEdit& editor) {
    const QTextDocument& document = *editor.document();
    // The note is the end of the text; the line break before it is not the clip's either.
    int noteStart = -1;
    for (QTextBlock block = document.lastBlock();
         block.isValid() && block.userState() == static_cast<int>(PanelBlock::ViewerNote);
         block = block.previous())
        noteStart = block.position() - 1;
    const QString text = document.toPlainText();
    return WithoutDisplayBreaks(noteStart < 0 ? text : text.left(noteStart),
                                DisplayBreaks(document));
}

int TextPanelClipPosition(const QTextEdit& editor, int documentPosition) {
    return ClipTextPosition(DisplayBreaks(*editor.document()), documentPosition);
}

void SelectTextPanelClipText(QTextEdit& editor, int start, int length) {
    const std::vector<int> breaks = DisplayBreaks(*editor.document());
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(DocumentPosition(breaks, start));
    // The end is translated on its own, because breaks between start and end move it further than
    // `length` alone.
    cursor.setPosition(DocumentPosition(breaks, start + length), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

void SetTextPanelColours(QTextEdit& editor, const QColor& background) {
    QPalette colours = editor.palette();
    colours.setColor(QPalette::Base, background);
    // A fresh QPalette has the application's default colours, so a text colour set on the editor
    // earlier does not persist.
    colours.setColor(QPalette::Text, QPalette().color(QPalette::Text));
    editor.setPalette(colours);
}

void SelectTextPanelRange(QTextEdit& editor, int firstLine, int firstChar, int lastLine,
                          int lastChar) {
    QTextDocument* document = editor.document();
    const auto place = [document](int line, int character) {
        const QTextBlock block = document->findBlockByNumber(line);
        // characterCount() includes the final paragraph separator, so one less is the last place a
        // cursor can stand. A line past the end of the document lands there.
        if (!block.isValid()) return document->characterCount() - 1;
        // The length of a block includes its separator: "abc" has length 4, so character 9 becomes
        // 3, the end of the line.
        return block.position() + std::min(character, block.length() - 1);
    };
    QTextCursor cursor(document);
    cursor.setPosition(place(firstLine, firstChar));
    cursor.setPosition(place(lastLine, lastChar), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

}  // namespace tessaro
