#pragma once

#include <iconv.h>

#include <QString>
#include <map>
#include <string>

namespace tessaro {

constexpr int kWindows1252 = 1252;

// The code page that a font's \fcharsetN stands for; `documentCodePage` for the default charset
// and for charsets we do not know.
int CodePageForCharset(int charset, int documentCodePage);

// True for the double-byte code pages (932, 936, 949, 950, 1361).
bool IsDoubleByteCodePage(int codePage);

// True when `byte` opens a two-byte character in `codePage`.
bool IsLeadByte(int codePage, unsigned char byte);

// The Windows-1252 byte for `character`, or -1 when the code page has none. ASCII maps to
// itself.
int Windows1252Byte(char16_t character);

// Turns code-page bytes into text. Single-byte code pages come from built-in tables; double-byte
// ones go through iconv. Code pages we cannot decode are read as Windows-1252. Bytes that do not
// form a character become U+FFFD.
class CodePageDecoder {
  public:
    CodePageDecoder() = default;
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    QString Decode(const std::string& bytes, int codePage);

  private:
    QString DecodeDoubleByte(const std::string& bytes, int codePage);
    iconv_t Converter(int codePage);

    std::map<int, iconv_t> converters_;  // opened on first use; (iconv_t)-1 when unavailable
};

}  // namespace tessaro
