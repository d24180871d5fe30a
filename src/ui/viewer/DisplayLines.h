#pragma once

#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace tessaro {

// The text panel lays out each of its lines whole, and the longer the line the slower each of
// its characters: a line of 64 K characters takes about 30 ms, one megabyte of minified JSON in
// one line half a second, all that time without an answer from the window. A line longer than
// `kLongestShownLine` is therefore shown broken into display lines of `kDisplayLineLength`
// (about 3 ms each, laid out as they come into view), each a block of its own marked as going
// on with the line before it, so the clip's own text can always be told from what is shown.

// The longest line the text panel lays out whole, in the panel's characters (UTF-16 units).
constexpr int kLongestShownLine = 64 * 1024;
// How long the display lines of a longer line are.
constexpr int kDisplayLineLength = 16 * 1024;

// What a block of the panel's document is besides a line of the clip, kept as the block's user
// state: setting that lays nothing out again, where a block format would have the panel lay out
// every line before the block at once.
enum class PanelBlock : int {
    GoesOnFromLineBefore = 0x6c696e65,  // a display line of a line too long to lay out whole
    ViewerNote = 0x6e6f7465,            // the viewer's own words below a text not shown as it is
};

// A text as the panel shows it: every line end made '\n' (as the panel makes them anyway), and
// a break put into every line longer than the bound.
struct DisplayText {
    QString text;
    // Where each added break stands in `text`, in order: the '\n' that is the panel's own.
    std::vector<int> breaks;
};

// Breaks each line of `text` longer than `longest` characters into display lines of at most
// `length`, each ending after the last blank of its last 1,024 characters when there is one
// there, and never inside a surrogate pair.
DisplayText BreakLongLines(const QString& text, int longest = kLongestShownLine,
                           int length = kDisplayLineLength);

// In a document that holds a display text, marks the display lines that go on with the line
// before them (`breaks` of that display text).
void MarkDisplayBreaks(QTextDocument& document, const std::vector<int>& breaks);

// Where the document's display breaks stand: the first position of each block that goes on with
// the line before it, in order.
std::vector<int> DisplayBreaks(const QTextDocument& document);
// The display breaks whose line break `selection` holds, counted from the selection's start.
std::vector<int> DisplayBreaksOf(const QTextCursor& selection);

// `text` (a document's plain text, or its start) without the line breaks before `breaks`.
QString WithoutDisplayBreaks(const QString& text, const std::vector<int>& breaks);

// A place in the document as a place in the text without its display breaks, and back. A place
// beside a break stands at the end of the display line before it.
int ClipTextPosition(const std::vector<int>& breaks, int documentPosition);
int DocumentPosition(const std::vector<int>& breaks, int clipTextPosition);

// Removes the line breaks before `breaks` from `document`: what is copied out of the panel
// holds the clip's lines whole.
void JoinDisplayLines(QTextDocument& document, const std::vector<int>& breaks);

}  // namespace tessaro
