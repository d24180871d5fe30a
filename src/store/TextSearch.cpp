#include "store/TextSearch.h"

#include <cstring>

namespace tessaro {
namespace {

// A letter or digit at `index`, read as a whole code point (a surrogate pair counts as one).
bool LetterOrDigitAt(const QString& text, int index) {
    if (index < 0 || index >= text.size()) return false;
    const QChar unit = text.at(index);
    if (unit.isLowSurrogate() && index > 0 && text.at(index - 1).isHighSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(text.at(index - 1), unit));
    if (unit.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(unit, text.at(index + 1)));
    return unit.isLetterOrNumber();
}

enum class AsciiAnswer { Holds, Lacks, NotAscii };

struct AsciiTables {
    unsigned char folded[2][256];  // [match case][byte]: the byte as compared
    bool letterOrDigit[256];
};

const AsciiTables& Tables() {
    static const AsciiTables tables = [] {
        AsciiTables made{};
        for (int byte = 0; byte < 256; ++byte) {
            const bool capital = byte >= 'A' && byte <= 'Z';
            made.folded[1][byte] = static_cast<unsigned char>(byte);
            made.folded[0][byte] = static_cast<unsigned char>(capital ? byte + 32 : byte);
            made.letterOrDigit[byte] =
                capital || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
        }
        return made;
    }();
    return tables;
}

// The rules of FindPattern on bytes, for a text and pattern of ASCII characters alone, where
// folding the case and telling letters are plain table look-ups: most clips are such texts, and
// decoding each into a QString cost most of a search through many clips. NotAscii as soon as
// a byte of another character could change the answer.
AsciiAnswer SearchAscii(const unsigned char* text, int bytes, const QByteArray& pattern,
                        bool matchCase, bool wholeWord) {
    const AsciiTables& tables = Tables();
    const unsigned char* fold = tables.folded[matchCase ? 1 : 0];
    const auto* wanted = reinterpret_cast<const unsigned char*>(pattern.constData());
    const int length = static_cast<int>(pattern.size());
    const unsigned char first = fold[wanted[0]];
    for (int at = 0; at < bytes; ++at) {
        if ((text[at] & 0x80) != 0) return AsciiAnswer::NotAscii;
        if (fold[text[at]] != first || at + length > bytes) continue;
        int same = 1;
        while (same < length && fold[text[at + same]] == fold[wanted[same]]) ++same;
        if (same < length) continue;
        if (!wholeWord) return AsciiAnswer::Holds;
        const int after = at + length;
        if (after < bytes && (text[after] & 0x80) != 0) return AsciiAnswer::NotAscii;
        if ((at == 0 || !tables.letterOrDigit[text[at - 1]]) &&
            (after == bytes || !tables.letterOrDigit[text[after]]))
            return AsciiAnswer::Holds;
    }
    return AsciiAnswer::Lacks;
}

}  // namespace

int FindPattern(const QString& text, int from, const SearchPattern& pattern) {
    if (pattern.text.isEmpty() || from < 0) return -1;
    const Qt::CaseSensitivity sensitivity =
        pattern.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int length = static_cast<int>(pattern.text.size());
    for (int at = from; at <= text.size();) {
        const int found = static_cast<int>(text.indexOf(pattern.text, at, sensitivity));
        if (found < 0) return -1;
        if (!pattern.wholeWord ||
            (!LetterOrDigitAt(text, found - 1) && !LetterOrDigitAt(text, found + length)))
            return found;
        at = found + 1;
    }
    return -1;
}

bool StoredTextHolds(const char* utf8, int bytes, const SearchPattern& pattern) {
    if (utf8 == nullptr || bytes <= 0 || pattern.text.isEmpty()) return false;
    const QByteArray wanted = pattern.text.toUtf8();
    bool asciiPattern = true;
    for (const char byte : wanted) asciiPattern = asciiPattern && (byte & 0x80) == 0;
    if (asciiPattern) {
        const AsciiAnswer answer = SearchAscii(reinterpret_cast<const unsigned char*>(utf8), bytes,
                                               wanted, pattern.matchCase, pattern.wholeWord);
        if (answer != AsciiAnswer::NotAscii) return answer == AsciiAnswer::Holds;
    }
    // With the case matched, a byte search tells most texts apart without decoding them (a
    // pattern with a blank may match a no-break space, which bytes cannot see).
    if (pattern.matchCase && !pattern.text.contains(QLatin1Char(' ')) &&
        memmem(utf8, static_cast<std::size_t>(bytes), wanted.constData(),
               static_cast<std::size_t>(wanted.size())) == nullptr)
        return false;
    QString text = QString::fromUtf8(utf8, bytes);
    // The text panel's plain text has a blank for each no-break space.
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return FindPattern(text, 0, pattern) >= 0;
}

}  // namespace tessaro
