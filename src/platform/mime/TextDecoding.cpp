/*
 * Converts clipboard text between UTF-8, Latin-1 and UTF-16, held as raw bytes in std::string.
 * Where the encoding is uncertain, the bytes decide: LooseTextToUtf8 asks IsValidUtf8 whether to
 * keep them or go through Latin1ToUtf8, and BrowserTextToUtf8 asks LooksLikeUtf16, which also
 * finds the byte order that Utf16ToUtf8 needs. The functions share no state.
 */
#include "platform/mime/TextDecoding.h"

#include <QList>
#include <QString>

namespace tessaro {
namespace {

bool LooksLikeUtf16(const std::string& bytes, bool& bigEndian) {
    if (bytes.size() < 2) return false;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    bigEndian = first == 0xFE && second == 0xFF;
    if (bigEndian || (first == 0xFF && second == 0xFE)) return true;
    // Without a mark: an ASCII character followed by a zero byte is UTF-16LE; UTF-8 never has
    // a zero byte inside a text.
    return bytes.size() % 2 == 0 && first != 0 && second == 0;
}

std::string Utf16ToUtf8(const std::string& bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Stops before a last odd byte, which has no partner and is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    // Read in the right byte order, either mark becomes 0xFEFF; left in, it would stand as an
    // invisible character before the text.
    if (!units.empty() && units.front() == 0xFEFF) units.erase(0, 1);
    const QByteArray utf8 = QString::fromStdU16String(units).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace

bool IsValidUtf8(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        // The smallest code that needs this length. A longer form than necessary is invalid: C0 80
        // decodes to 0, below 0x80, and is rejected.
        unsigned minimum = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000;
        } else {
            return false;
        }
        if (i + length > bytes.size()) return false;
        // Keeps the payload bits of the lead byte, five, four or three for lengths 2, 3 and 4. For
        // C3 A9 that is 0x03, and the loop makes (0x03 << 6) | 0x29 = 0xE9.
        unsigned code = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The surrogates D800 to DFFF belong to UTF-16 and are no characters in UTF-8.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string Latin1ToUtf8(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            // The top two bits go into the lead byte, the other six into the second: E9 becomes C3
            // A9.
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

std::string Utf8ToLatin1(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Counted in whole code points: in UTF-16 units a character above 0xFFFF would be two and give
    // two question marks.
    for (const uint character : decoded.toUcs4())
        bytes.push_back(character < 0x100 ? static_cast<char>(character) : '?');
    return bytes;
}

std::string LooseTextToUtf8(const std::string& bytes) {
    return IsValidUtf8(bytes) ? bytes : Latin1ToUtf8(bytes);
}

std::string BrowserTextToUtf8(const std::string& bytes) {
    bool bigEndian = false;
    std::string text = LooksLikeUtf16(bytes, bigEndian) ? Utf16ToUtf8(bytes, bigEndian) : bytes;
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

std::string UpToFirstZero(const std::string& bytes) {
    // Without a zero byte find returns npos, and substr then keeps everything.
    return bytes.substr(0, bytes.find('\0'));
}

std::string FirstLine(const std::string& text) {
    const std::string line = text.substr(0, text.find_first_of("\r\n"));
    const std::size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    // Both ends are positions of kept characters, hence the + 1: in "  a b " they are 2 and 4, so
    // three characters remain.
    return line.substr(begin, line.find_last_not_of(" \t") - begin + 1);
}

}  // namespace tessaro
