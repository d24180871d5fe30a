#pragma once

#include <string>

namespace tessaro {

// What a control word does for this reader. Words not listed are ignored.
enum class RtfKeyword {
    Unknown,
    // header
    CharsetAnsi,
    CharsetMac,
    CharsetPc,
    CharsetPca,
    AnsiCodePage,
    DefaultFont,
    // destinations
    FontTable,
    ColourTable,
    SkippedDestination,
    FieldInstruction,
    FieldResult,
    // font and colour tables
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // character formatting
    Plain,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Foreground,
    Background,
    Hidden,
    Superscript,
    Subscript,
    NoSuperSub,
    // paragraph formatting
    ParagraphDefaults,
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignJustify,
    LeftIndent,
    FirstLineIndent,
    // text
    Paragraph,
    Line,
    Tab,
    Character,
    Unicode,
    UnicodeSkip
};

struct RtfKeywordInfo {
    RtfKeyword keyword = RtfKeyword::Unknown;
    char16_t character = 0;  // for RtfKeyword::Character
};

RtfKeywordInfo LookUpKeyword(const std::string& word);

}  // namespace tessaro
