#pragma once

#include <QTextDocument>
#include <string>

namespace tessaro {

// Writes a QTextDocument as RTF that RtfReader, LibreOffice and Windows word processors read:
// a Windows-1252 header, a font table of the fonts used, a colour table of the colours used,
// then each block as a paragraph with its alignment, and the character formatting that
// RtfReader knows (font, size, bold, italic, underline, strike, colour, highlighting). Tabs and
// line separators become \tab and \line; characters outside ASCII become \'hh when Windows-1252
// has them and \uN? otherwise. Pictures and other embedded objects are left out.
class RtfWriter {
  public:
    std::string Write(const QTextDocument& document) const;
};

}  // namespace tessaro
