/*
 * Turns a stream of bytes, UTF-16 units and characters, each with its formatting, into blocks and
 * formatted runs of a QTextDocument. Input waits in three stages: undecoded bytes, half a
 * surrogate pair, and decoded text of one format. Each append call first empties the stages that
 * hold older input, so text reaches the cursor in reading order. The caller ends paragraphs with
 * EndParagraph and must call Finish once at the end, or the last text stays in the buffers.
 */
#include "rtf/RtfDocumentBuilder.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <algorithm>

namespace tessaro {
namespace {

bool IsHighSurrogate(int unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(int unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Characters that would break the document's structure if inserted as text: controls (a raw
// line feed opens a block), paragraph separators and the markers QTextDocument keeps for
// frames and objects. Returns a null QChar for characters that are dropped.
QChar Sanitised(QChar c) {
    const char16_t unit = c.unicode();
    // U+0000 is dropped here too, so a null result can only mean "leave this character out".
    if (unit < 0x20 && unit != u'\t') return QChar();
    if (unit == QChar::ParagraphSeparator) return QChar(QChar::LineSeparator);
    if (unit == 0xFDD0 || unit == 0xFDD1 || unit == QChar::ObjectReplacementCharacter)
        return QChar(QChar::ReplacementCharacter);
    return c;
}

}  // namespace

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument& document, const RtfTables& tables)
    : cursor_(&document), tables_(tables) {}

void RtfDocumentBuilder::AppendByte(unsigned char byte, int codePage,
                                    const RtfCharacterState& state) {
    // While a trail byte is due, a change of code page or format does not flush: the pair would be
    // split. The second byte then takes the code page and format of the first.
    if (!bytes_.empty() && (codePage != bytesCodePage_ || state != bytesState_) &&
        !leadByteWaiting_)
        FlushBytes();
    if (bytes_.empty()) {
        bytesCodePage_ = codePage;
        bytesState_ = state;
    }
    bytes_.push_back(static_cast<char>(byte));
    // A trail byte may have a value that is also a lead byte, so the byte after a lead is not
    // tested again.
    if (leadByteWaiting_)
        leadByteWaiting_ = false;
    else
        leadByteWaiting_ = IsLeadByte(bytesCodePage_, byte);
}

void RtfDocumentBuilder::AppendUnicode(int codePoint, const RtfCharacterState& state) {
    FlushBytes();
    // A pair arrives as two calls: 0xD83D is held, then 0xDE00 joins it to give U+1F600, in the
    // format of the first half. Bytes arriving between the halves make FlushBytes give up the
    // first one.
    if (IsLowSurrogate(codePoint) && highSurrogate_ != 0) {
        const QChar pair[2] = {QChar(highSurrogate_), QChar(static_cast<char16_t>(codePoint))};
        highSurrogate_ = 0;
        AppendDecoded(QString(pair, 2), surrogateState_);
        return;
    }
    FlushSurrogate();
    if (IsHighSurrogate(codePoint)) {
        highSurrogate_ = static_cast<char16_t>(codePoint);
        surrogateState_ = state;
        return;
    }
    if (IsLowSurrogate(codePoint) || codePoint < 0 || codePoint > 0x10FFFF) {
        AppendDecoded(QString(QChar(QChar::ReplacementCharacter)), state);
        return;
    }
    const char32_t character = static_cast<char32_t>(codePoint);
    AppendDecoded(QString::fromUcs4(&character, 1), state);
}

void RtfDocumentBuilder::AppendText(const QString& text, const RtfCharacterState& state) {
    FlushBytes();
    FlushSurrogate();
    AppendDecoded(text, state);
}

void RtfDocumentBuilder::AppendCharacter(QChar character, const RtfCharacterState& state) {
    FlushBytes();
    FlushSurrogate();
    AppendClean(character, state);
}

void RtfDocumentBuilder::EndParagraph(const RtfParagraphState& paragraph) {
    FlushBytes();
    FlushSurrogate();
    FlushText();
    // Text has already opened its block in FlushText; this call matters for an empty paragraph.
    // With "A", end, end, "B", the second end opens an empty block and B opens a third.
    OpenPendingBlock();
    SetParagraph(paragraph);
    blockPending_ = true;
}

void RtfDocumentBuilder::Finish(const RtfParagraphState& paragraph) {
    FlushBytes();
    FlushSurrogate();
    FlushText();
    // With a block still pending, the cursor stands in a paragraph that EndParagraph has already
    // formatted, and that format must stay.
    if (!blockPending_) SetParagraph(paragraph);
}

void RtfDocumentBuilder::AppendDecoded(const QString& text, const RtfCharacterState& state) {
    for (QChar character : text) AppendClean(character, state);
}

void RtfDocumentBuilder::AppendClean(QChar character, const RtfCharacterState& state) {
    const QChar clean = Sanitised(character);
    if (clean.isNull()) return;
    // A dropped character has returned before this test, so it cannot split a run.
    if (!text_.isEmpty() && state != textState_) FlushText();
    textState_ = state;
    text_.append(clean);
}

void RtfDocumentBuilder::FlushBytes() {
    if (bytes_.empty()) return;
    const QString text = decoder_.Decode(bytes_, bytesCodePage_);
    bytes_.clear();
    leadByteWaiting_ = false;
    // A held surrogate is older than these bytes, so its replacement character goes in first.
    FlushSurrogate();
    AppendDecoded(text, bytesState_);
}

void RtfDocumentBuilder::FlushSurrogate() {
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    AppendDecoded(QString(QChar(QChar::ReplacementCharacter)), surrogateState_);
}

void RtfDocumentBuilder::FlushText() {
    if (text_.isEmpty()) return;
    // Without this, the text would join the paragraph that has already ended.
    OpenPendingBlock();
    cursor_.insertText(text_, FormatFor(textState_));
    text_.clear();
}

void RtfDocumentBuilder::OpenPendingBlock() {
    if (!blockPending_) return;
    cursor_.insertBlock();
    blockPending_ = false;
}

void RtfDocumentBuilder::SetParagraph(const RtfParagraphState& paragraph) {
    // Twips to the pixels of a 96 dpi screen, Qt's unit for margins.
    constexpr double kTwipsPerPixel = 15.0;
    QTextBlockFormat format = cursor_.blockFormat();
    format.setAlignment(paragraph.alignment);
    // A left indent of 720 twips gives 48 pixels. Negative left indents become 0, while the first
    // line keeps its sign for hanging indents.
    format.setLeftMargin(std::max(0, paragraph.leftIndent) / kTwipsPerPixel);
    format.setTextIndent(paragraph.firstLineIndent / kTwipsPerPixel);
    cursor_.setBlockFormat(format);
}

QTextCharFormat RtfDocumentBuilder::FormatFor(const RtfCharacterState& state) const {
    QTextCharFormat format;
    if (const RtfFont* font = tables_.FontFor(state); font != nullptr && !font->name.isEmpty())
        format.setFontFamilies({font->name});
    format.setFontPointSize(state.halfPoints / 2.0);
    if (state.bold) format.setFontWeight(QFont::Bold);
    if (state.italic) format.setFontItalic(true);
    if (state.underline) format.setFontUnderline(true);
    if (state.strike) format.setFontStrikeOut(true);
    if (!state.link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(state.link);
    }
    if (state.vertical != 0)
        format.setVerticalAlignment(state.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                       : QTextCharFormat::AlignSubScript);
    if (QColor colour = tables_.Colour(state.foreground); colour.isValid())
        format.setForeground(colour);
    // Index 0 means no highlighting even if the table has a colour there, whereas foreground 0 is
    // looked up like other indexes.
    if (state.background != 0) {
        if (QColor colour = tables_.Colour(state.background); colour.isValid())
            format.setBackground(colour);
    }
    return format;
}

}  // namespace tessaro
