#pragma once

#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <string>

#include "rtf/CodePages.h"
#include "rtf/RtfState.h"

namespace tessaro {

// Collects the body text of an RTF document into a QTextDocument: joins runs of equal
// formatting, decodes code-page bytes in one go (so double-byte characters come out whole),
// pairs UTF-16 surrogates and opens a new block only when text follows a paragraph end, so a
// final \par adds no empty paragraph.
class RtfDocumentBuilder {
  public:
    RtfDocumentBuilder(QTextDocument& document, const RtfTables& tables);

    void AppendByte(unsigned char byte, int codePage, const RtfCharacterState& state);
    // True when the last byte opened a double-byte character whose second byte has not come.
    bool ExpectsTrailByte() const { return leadByteWaiting_; }
    // One UTF-16 unit or a code point from \uN.
    void AppendUnicode(int codePoint, const RtfCharacterState& state);
    void AppendText(const QString& text, const RtfCharacterState& state);
    void AppendCharacter(QChar character, const RtfCharacterState& state);
    void EndParagraph(const RtfParagraphState& paragraph);
    void Finish(const RtfParagraphState& paragraph);

  private:
    void AppendDecoded(const QString& text, const RtfCharacterState& state);
    void AppendClean(QChar character, const RtfCharacterState& state);
    void FlushBytes();
    void FlushSurrogate();
    void FlushText();
    void OpenPendingBlock();
    void SetParagraph(const RtfParagraphState& paragraph);
    QTextCharFormat FormatFor(const RtfCharacterState& state) const;

    QTextCursor cursor_;
    const RtfTables& tables_;
    CodePageDecoder decoder_;

    std::string bytes_;
    int bytesCodePage_ = 0;
    RtfCharacterState bytesState_;
    bool leadByteWaiting_ = false;

    char16_t highSurrogate_ = 0;
    RtfCharacterState surrogateState_;

    QString text_;
    RtfCharacterState textState_;

    bool blockPending_ = false;
};

}  // namespace tessaro
