// libFuzzer entry for the RTF reader: any input must be read without a crash, a leak or
// undefined behaviour, and whatever was read must survive a trip through the writer and back
// with its text, paragraphs and formatting.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

namespace {

// Aborts instead of using assert, so the check also holds in builds with NDEBUG and libFuzzer
// takes a broken rule for a crash.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Compares just these seven properties, and exactly: a point size that shifts by a fraction on the
// way counts as lost. Other differences, such as the font family, go unnoticed.
bool SameLook(const QTextCharFormat& a, const QTextCharFormat& b) {
    return a.fontWeight() == b.fontWeight() && a.fontItalic() == b.fontItalic() &&
           a.fontUnderline() == b.fontUnderline() && a.fontStrikeOut() == b.fontStrikeOut() &&
           a.fontPointSize() == b.fontPointSize() && a.foreground() == b.foreground() &&
           a.background() == b.background();
}

void CheckRoundTrip(const QTextDocument& original) {
    const std::string rtf = tessaro::RtfWriter().Write(original);
    for (unsigned char c : rtf) Require(c < 0x80);
    QTextDocument copy;
    const tessaro::RtfReadResult result = tessaro::RtfReader().Read(rtf, copy);
    Require(result.complete);
    // Raw text keeps non-breaking spaces and paragraph separators as they are, where toPlainText()
    // would turn them into ordinary spaces and newlines and hide a swap.
    Require(copy.toRawText() == original.toRawText());
    Require(copy.blockCount() == original.blockCount());
    // Only `a` is tested for the end; `b` keeps step because the block counts were found equal
    // above.
    for (QTextBlock a = original.begin(), b = copy.begin(); a.isValid(); a = a.next(), b = b.next())
        Require((a.blockFormat().alignment() & Qt::AlignHorizontal_Mask) ==
                (b.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
    // QTextCursor takes a non-const document; this cursor only moves and reads.
    QTextCursor before(const_cast<QTextDocument*>(&original));
    QTextCursor after(&copy);
    // charFormat() describes the character before the cursor, so positions start at 1. The text
    // "ab" has a characterCount() of 3 with its closing separator, and positions 1 and 2 check "a"
    // and "b". At a block start the character before is the separator, which is skipped.
    for (int position = 1; position < original.characterCount(); ++position) {
        before.setPosition(position);
        if (before.atBlockStart()) continue;
        after.setPosition(position);
        Require(SameLook(before.charFormat(), after.charFormat()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string rtf(reinterpret_cast<const char*>(data), size);
    QTextDocument document;
    const tessaro::RtfReadResult result = tessaro::RtfReader().Read(rtf, document);
    Require(result.complete == result.problem.empty());
    // Also done after an incomplete read: whatever part reached the document must be written as
    // RTF that reads back completely.
    CheckRoundTrip(document);
    return 0;
}
