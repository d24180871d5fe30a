#include "ui/viewer/DisplayLines.h"

#include <QTextBlock>
#include <algorithm>

namespace tessaro {
namespace {

// How far back from the bound a blank is looked for, so a break falls between words.
constexpr int kBlankSearch = 1024;

// What the panel takes for the end of a line in plain text besides a line feed: a carriage
// return (alone or before a line feed), a paragraph separator, and the two characters the
// document itself uses to open and close a frame.
bool EndsLineOtherThanLineFeed(QChar c) {
    return c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

QString WithLineFeeds(const QString& text) {
    // Most texts end their lines with line feeds alone: they are taken as they are.
    if (std::none_of(text.begin(), text.end(), EndsLineOtherThanLineFeed)) return text;
    QString normal;
    normal.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') continue;
        normal.append(EndsLineOtherThanLineFeed(c) ? QChar(u'\n') : c);
    }
    return normal;
}

// Where a display line that starts at `start` of a too long line ends.
qsizetype BreakPoint(const QString& text, qsizetype start, int length) {
    qsizetype end = start + length;
    if (text.at(end - 1).isHighSurrogate()) --end;
    for (qsizetype at = end - 1; at > start && at >= end - kBlankSearch; --at)
        if (text.at(at) == u' ' || text.at(at) == u'\t') return at + 1;
    return end;
}

}  // namespace

DisplayText BreakLongLines(const QString& text, int longest, int length) {
    const QString normal = WithLineFeeds(text);
    DisplayText display;
    display.text.reserve(normal.size() + normal.size() / length + 1);
    for (qsizetype lineStart = 0; lineStart <= normal.size();) {
        qsizetype lineEnd = normal.indexOf(u'\n', lineStart);
        if (lineEnd < 0) lineEnd = normal.size();
        qsizetype at = lineStart;
        const bool tooLong = lineEnd - lineStart > longest;
        while (tooLong && lineEnd - at > length) {
            const qsizetype cut = BreakPoint(normal, at, length);
            display.text.append(QStringView(normal).mid(at, cut - at));
            display.breaks.push_back(static_cast<int>(display.text.size()));
            display.text.append(u'\n');
            at = cut;
        }
        display.text.append(QStringView(normal).mid(at, lineEnd - at));
        if (lineEnd < normal.size()) display.text.append(u'\n');
        lineStart = lineEnd + 1;
    }
    return display;
}

void MarkDisplayBreaks(QTextDocument& document, const std::vector<int>& breaks) {
    // The state is the block's data alone: setting it lays nothing out again.
    for (const int at : breaks) {
        QTextBlock block = document.findBlock(at + 1);
        if (block.isValid() && block.position() == at + 1)
            block.setUserState(static_cast<int>(PanelBlock::GoesOnFromLineBefore));
    }
}

std::vector<int> DisplayBreaks(const QTextDocument& document) {
    std::vector<int> breaks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.userState() == static_cast<int>(PanelBlock::GoesOnFromLineBefore))
            breaks.push_back(block.position());
    return breaks;
}

std::vector<int> DisplayBreaksOf(const QTextCursor& selection) {
    std::vector<int> inside;
    if (selection.document() == nullptr) return inside;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    // The line break before a display line is the panel's; it counts when it is selected.
    for (const int at : DisplayBreaks(*selection.document()))
        if (at - 1 >= start && at - 1 < end) inside.push_back(at - start);
    return inside;
}

QString WithoutDisplayBreaks(const QString& text, const std::vector<int>& breaks) {
    if (breaks.empty()) return text;
    QString joined;
    joined.reserve(text.size());
    qsizetype from = 0;
    for (const int at : breaks) {
        const qsizetype lineBreak = at - 1;
        if (lineBreak < from || lineBreak >= text.size()) continue;
        joined.append(QStringView(text).mid(from, lineBreak - from));
        from = lineBreak + 1;
    }
    joined.append(QStringView(text).mid(from));
    return joined;
}

int ClipTextPosition(const std::vector<int>& breaks, int documentPosition) {
    const auto passed = std::upper_bound(breaks.begin(), breaks.end(), documentPosition);
    return documentPosition - static_cast<int>(passed - breaks.begin());
}

int DocumentPosition(const std::vector<int>& breaks, int clipTextPosition) {
    int position = clipTextPosition;
    for (const int at : breaks) {
        if (at - 1 >= position) break;
        ++position;
    }
    return position;
}

void JoinDisplayLines(QTextDocument& document, const std::vector<int>& breaks) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto at = breaks.rbegin(); at != breaks.rend(); ++at) {
        cursor.setPosition(*at - 1);
        cursor.setPosition(*at, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
}

}  // namespace tessaro
