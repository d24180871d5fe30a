#pragma once

#include <QString>
#include <QTextDocument>
#include <string>

namespace tessaro {

// How a read went. A damaged input still leaves in the document whatever could be read.
struct RtfReadResult {
    bool complete = true;  // false: not RTF, unbalanced braces, truncated or nested too deeply
    std::string problem;   // the first problem found, empty when complete
};

// Reads RTF (7-bit text with escapes, as Windows programs put it on the clipboard) into a
// QTextDocument: fonts, sizes, bold, italic, underline, strike, colours, highlighting,
// paragraphs with their alignment, line breaks, tabs, code-page escapes and Unicode
// characters. Pictures, objects, headers, footers, style sheets, document information, field
// instructions and any {\* ...} group are left out; a field keeps its shown text.
class RtfReader {
  public:
    // Groups nested deeper than this are skipped whole, so hostile input cannot exhaust memory.
    static constexpr int kMaxGroupDepth = 100;

    // Replaces the contents of `document` with the text of `rtf`.
    RtfReadResult Read(const std::string& rtf, QTextDocument& document) const;
};

// The plain text of an RTF document; paragraphs and line breaks become "\n".
QString RtfToPlainText(const std::string& rtf);

}  // namespace tessaro
