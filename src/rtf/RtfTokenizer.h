#pragma once

#include <cstddef>
#include <string>

namespace tessaro {

enum class RtfTokenKind {
    End,            // no more input
    GroupStart,     // {
    GroupEnd,       // }
    ControlWord,    // \word or \wordN; "\bin" data is skipped by the tokenizer itself
    ControlSymbol,  // \ followed by one character that is not a letter
    HexByte,        // \'hh
    Text            // one byte of plain text
};

struct RtfToken {
    RtfTokenKind kind = RtfTokenKind::End;
    std::string word;           // ControlWord
    bool hasParameter = false;  // ControlWord
    int parameter = 0;          // ControlWord (saturated to the int range)
    unsigned char byte = 0;     // ControlSymbol, HexByte, Text
};

// Splits RTF into tokens. Line breaks in the input are dropped (RTF ignores them) except after a
// backslash, where they mean \par. Damaged input never throws; Truncated() tells whether it
// ended inside a control word, an escape or binary data.
class RtfTokenizer {
  public:
    explicit RtfTokenizer(const std::string& input) : input_(input) {}

    RtfToken Next();
    bool Truncated() const { return truncated_; }

  private:
    RtfToken ReadControl();
    RtfToken ReadControlWord();
    void ReadHexByte(RtfToken& token);
    int ReadParameter();
    void SkipBinary(int count);

    const std::string& input_;
    std::size_t pos_ = 0;
    bool truncated_ = false;
};

}  // namespace tessaro
