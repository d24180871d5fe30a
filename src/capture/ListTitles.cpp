#include "capture/ListTitles.h"

#include <QList>
#include <QString>
#include <cmath>

#include "base/TextCut.h"

namespace tessaro {
namespace {

// Lengths count characters, not bytes: titles are cut between characters.
std::u32string ToCharacters(const std::string& text) {
    const QList<uint> codes =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
    return std::u32string(codes.begin(), codes.end());
}

std::string ToUtf8(const std::u32string& characters) {
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()))
        .toStdString();
}

void RemoveLeadingBlanks(std::u32string& text) {
    const std::size_t first = text.find_first_not_of(U' ');
    text.erase(0, first == std::u32string::npos ? text.size() : first);
}

}  // namespace

std::string TrimLineBreaks(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    return text.substr(0, end);
}

std::string PadListTitle(const std::string& title, const LineWidths& widths) {
    std::u32string padded = ToCharacters(TrimLineBreaks(title));
    const double length = static_cast<double>(padded.size());
    double pad = 1;
    if (length < 15) pad = widths.base - 1.5 * length;
    if (pad < 1) pad = 0;
    if (length >= 30) {
        padded.append(static_cast<std::size_t>(std::lround(pad)), U' ');
        padded.resize(std::min<std::size_t>(padded.size(), static_cast<std::size_t>(widths.max)));
    } else {
        padded.append(static_cast<std::size_t>(std::lround(pad + 20)), U' ');
        padded.resize(
            std::min<std::size_t>(padded.size(), static_cast<std::size_t>(widths.max + 15)));
    }
    return ToUtf8(padded);
}

std::string MakeListTitle(const std::string& text, const LineWidths& widths) {
    // Only the beginning makes the title: the blanks and line breaks it starts with and the 81
    // characters after them (of at most four bytes each). A text of many megabytes is not
    // converted whole.
    const std::size_t lead = text.find_first_not_of(" \n");
    const std::size_t headBytes =
        CharacterBoundaryBefore(text, (lead == std::string::npos ? 0 : lead) + 81 * 4);
    std::u32string title = ToCharacters(text.substr(0, headBytes));
    RemoveLeadingBlanks(title);
    while (!title.empty() && title.front() == U'\n') title.erase(0, 1);
    const std::size_t considered = std::min<std::size_t>(title.size(), 81);
    RemoveLeadingBlanks(title);
    // The title starts at the first visible character among the first 81 and ends there too.
    for (std::size_t i = 0; i < std::min(considered, title.size()); ++i) {
        if (title[i] >= U'!') {
            title = title.substr(i, considered - i);
            break;
        }
    }
    const std::size_t lineFeed = title.find(U'\n');
    if (lineFeed != std::u32string::npos) title.resize(lineFeed);
    return PadListTitle(ToUtf8(title), widths);
}

}  // namespace tessaro
