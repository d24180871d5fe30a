/*
 * Turns RTF bytes into tokens one call at a time. Next() dispatches on a byte and hands whatever
 * follows a backslash to ReadControl, which may pass it on to the word or hex readers. They all
 * advance the shared pos_, so each continues where the previous one stopped. A token still of kind
 * End coming back from ReadControl means nothing usable was found, and Next() reads on. truncated_
 * is only ever set, so it still holds after the last token.
 */
#include "rtf/RtfTokenizer.h"

#include <climits>

namespace tessaro {
namespace {

// Control words are at most 32 letters; a longer run of letters is kept only this far, which is
// enough for it to match no known word.
constexpr std::size_t kLongestWord = 33;

bool IsLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

int HexValue(unsigned char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

RtfToken RtfTokenizer::Next() {
    while (pos_ < input_.size()) {
        const unsigned char c = static_cast<unsigned char>(input_[pos_++]);
        RtfToken token;
        switch (c) {
            case '{':
                token.kind = RtfTokenKind::GroupStart;
                return token;
            case '}':
                token.kind = RtfTokenKind::GroupEnd;
                return token;
            case '\\':
                token = ReadControl();
                if (token.kind != RtfTokenKind::End) return token;
                break;
            case '\r':
            case '\n':
            case '\0':
                break;
            default:
                token.kind = RtfTokenKind::Text;
                token.byte = c;
                return token;
        }
    }
    return RtfToken();
}

RtfToken RtfTokenizer::ReadControl() {
    RtfToken token;
    if (pos_ >= input_.size()) {
        truncated_ = true;
        return token;
    }
    const unsigned char c = static_cast<unsigned char>(input_[pos_]);
    // pos_ still points at the letter here, because ReadControlWord collects the word from its
    // first letter.
    if (IsLetter(c)) return ReadControlWord();
    ++pos_;
    // Only one byte is taken: after a backslash and CR LF, the LF is left for Next() to drop, so
    // the pair gives a single par.
    if (c == '\r' || c == '\n') {
        token.kind = RtfTokenKind::ControlWord;
        token.word = "par";
        return token;
    }
    if (c == '\'') {
        ReadHexByte(token);
        return token;
    }
    token.kind = RtfTokenKind::ControlSymbol;
    token.byte = c;
    return token;
}

RtfToken RtfTokenizer::ReadControlWord() {
    RtfToken token;
    token.kind = RtfTokenKind::ControlWord;
    while (pos_ < input_.size() && IsLetter(static_cast<unsigned char>(input_[pos_]))) {
        if (token.word.size() < kLongestWord) token.word.push_back(input_[pos_]);
        ++pos_;
    }
    // A minus sign counts only when a digit follows; in "\b-x" the word is b and the "-" becomes
    // text.
    const bool negative = pos_ + 1 < input_.size() && input_[pos_] == '-' &&
                          IsDigit(static_cast<unsigned char>(input_[pos_ + 1]));
    if (negative) ++pos_;
    if (pos_ < input_.size() && IsDigit(static_cast<unsigned char>(input_[pos_]))) {
        token.hasParameter = true;
        const int magnitude = ReadParameter();
        // The magnitude is at most INT_MAX, so negating it cannot overflow.
        token.parameter = negative ? -magnitude : magnitude;
    }
    // A space ends a control word and belongs to it.
    if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;
    // Must come after the delimiting space is consumed, since the count starts at the byte behind
    // it: "\bin3 abc" skips exactly "abc".
    if (token.word == "bin") SkipBinary(token.hasParameter ? token.parameter : 0);
    return token;
}

int RtfTokenizer::ReadParameter() {
    long long value = 0;
    while (pos_ < input_.size() && IsDigit(static_cast<unsigned char>(input_[pos_]))) {
        value = value * 10 + (input_[pos_] - '0');
        // Clamping at every digit keeps the next multiplication by ten within long long, however
        // many digits follow.
        if (value > INT_MAX) value = INT_MAX;
        ++pos_;
    }
    return static_cast<int>(value);
}

void RtfTokenizer::ReadHexByte(RtfToken& token) {
    int value = 0;
    int digits = 0;
    while (digits < 2 && pos_ < input_.size()) {
        const int digit = HexValue(static_cast<unsigned char>(input_[pos_]));
        // The offending byte is not consumed, so "\'4g" gives byte 4 and then the text g.
        if (digit < 0) break;
        value = value * 16 + digit;
        ++digits;
        ++pos_;
    }
    if (digits == 0) {
        // "\'" without a hex digit carries no character; a lone digit is taken as it is.
        if (pos_ >= input_.size()) truncated_ = true;
        return;
    }
    if (digits == 1 && pos_ >= input_.size()) truncated_ = true;
    token.kind = RtfTokenKind::HexByte;
    // Two digits give at most 255; "\'e9" is 14 * 16 + 9 = 233.
    token.byte = static_cast<unsigned char>(value);
}

void RtfTokenizer::SkipBinary(int count) {
    if (count <= 0) return;
    const std::size_t left = input_.size() - pos_;
    // Comparing with what is left, before adding, keeps pos_ from passing the end; a count equal
    // to the rest is not a truncation.
    if (static_cast<std::size_t>(count) > left) {
        truncated_ = true;
        pos_ = input_.size();
        return;
    }
    pos_ += static_cast<std::size_t>(count);
}

}  // namespace tessaro
