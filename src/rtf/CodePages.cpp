/*
 * Maps font charset numbers to code pages, decodes code-page bytes into UTF-16 text, and finds the
 * Windows-1252 byte for a character. Decoding sends double-byte pages through iconv and looks the
 * others up in a table, with Windows-1252 as the fallback. Opened converters stay cached in the
 * decoder and keep conversion state between calls, so one decoder must not be used by two threads
 * at once.
 */
#include "rtf/CodePages.h"

#include <QtGlobal>
#include <cerrno>
#include <vector>

#include "rtf/CodePageTables.h"

namespace tessaro {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// This list also decides what counts as double-byte; a page added here needs its lead-byte ranges
// in IsLeadByte too.
const char* IconvName(int codePage) {
    switch (codePage) {
        case 932:
            return "CP932";
        case 936:
            return "CP936";
        case 949:
            return "CP949";
        case 950:
            return "CP950";
        case 1361:
            return "JOHAB";
        default:
            return nullptr;
    }
}

}  // namespace

int CodePageForCharset(int charset, int documentCodePage) {
    switch (charset) {
        case 0:  // ANSI
        case 2:  // symbol fonts: their bytes are glyph numbers; 1252 shows them as something
            return kWindows1252;
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 1361;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 254:
            return 437;
        case 255:
            return 850;
        default:
            return documentCodePage;
    }
}

bool IsDoubleByteCodePage(int codePage) {
    return IconvName(codePage) != nullptr;
}

// Trail bytes can fall in the same ranges, so the answer only holds for a byte at a character
// boundary. In 932, 0x83 opens a pair, while 0xB1 stands alone.
bool IsLeadByte(int codePage, unsigned char byte) {
    switch (codePage) {
        case 932:
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case 936:
        case 949:
        case 950:
            return byte >= 0x81 && byte <= 0xFE;
        case 1361:
            return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xF9);
        default:
            return false;
    }
}

int Windows1252Byte(char16_t character) {
    if (character < 0x80) return character;
    // Refused before the search, so a table entry of U+FFFD can never pass for a real byte.
    if (character == QChar::ReplacementCharacter) return -1;
    const char16_t* table = SingleByteTable(kWindows1252);
    for (int i = 0; i < 128; ++i)
        if (table[i] == character) return 0x80 + i;
    return -1;
}

CodePageDecoder::~CodePageDecoder() {
    // Failed opens are cached as well, and iconv_close must not be given one.
    for (auto& entry : converters_)
        if (entry.second != kNoConverter) iconv_close(entry.second);
}

QString CodePageDecoder::Decode(const std::string& bytes, int codePage) {
    if (IsDoubleByteCodePage(codePage) && Converter(codePage) != kNoConverter)
        return DecodeDoubleByte(bytes, codePage);
    const char16_t* table = SingleByteTable(codePage);
    if (table == nullptr) table = SingleByteTable(kWindows1252);
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Unsigned matters: a signed 0x80 would be negative, pass the ASCII test and never reach the
    // table.
    for (unsigned char byte : bytes)
        text.append(byte < 0x80 ? QChar(byte) : QChar(table[byte - 0x80]));
    return text;
}

QString CodePageDecoder::DecodeDoubleByte(const std::string& bytes, int codePage) {
    iconv_t converter = Converter(codePage);
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> input(bytes.begin(), bytes.end());
    // Every character here takes at least one byte and fits one UTF-16 unit.
    std::vector<char16_t> output(bytes.size() + 1);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = reinterpret_cast<char*>(output.data());
    std::size_t outLeft = output.size() * sizeof(char16_t);
    QString text;
    // For 0x41 0x81 in 932, iconv writes "A" and stops at the cut-off lead byte; "A" is appended,
    // then U+FFFD, and no input is left.
    while (inLeft > 0) {
        std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        if (result != static_cast<std::size_t>(-1)) break;
        // Saved at once, because appending may allocate and change errno.
        const int error = errno;
        const std::size_t produced = output.size() - outLeft / sizeof(char16_t);
        text.append(reinterpret_cast<const QChar*>(output.data()),
                    static_cast<qsizetype>(produced));
        out = reinterpret_cast<char*>(output.data());
        outLeft = output.size() * sizeof(char16_t);
        // The output was just emptied, so the same input is retried with nothing skipped.
        if (error == E2BIG) continue;
        // A byte that starts no character (or a lead byte cut off at the end): one U+FFFD.
        text.append(QChar(QChar::ReplacementCharacter));
        // Only one byte is skipped, so the next one can still start a character.
        ++in;
        --inLeft;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    const std::size_t produced = output.size() - outLeft / sizeof(char16_t);
    text.append(reinterpret_cast<const QChar*>(output.data()), static_cast<qsizetype>(produced));
    return text;
}

iconv_t CodePageDecoder::Converter(int codePage) {
    auto found = converters_.find(codePage);
    if (found != converters_.end()) return found->second;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // The byte order is named because the output is read directly as QChar, and plain "UTF-16" may
    // add a byte order mark.
    const char* unicodeName = "UTF-16LE";
#else
    const char* unicodeName = "UTF-16BE";
#endif
    iconv_t converter = iconv_open(unicodeName, IconvName(codePage));
    // A failure is remembered too, so an unavailable converter is not reopened for each text.
    converters_.emplace(codePage, converter);
    return converter;
}

}  // namespace tessaro
