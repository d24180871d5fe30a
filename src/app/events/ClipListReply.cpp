/*
 * Formats listed clips as text, either tab-separated lines or a JSON array. Both forms take each
 * title from ListedTitle and keep the vector's order; an empty vector gives an empty string or an
 * empty array.
 */
#include "app/events/ClipListReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/TextCut.h"
#include "ui/lists/ClipListing.h"

namespace tessaro {
namespace {

// A blank column is stored as one blank; the listing shows it empty.
QString Column(const std::string& text) {
    return QString::fromStdString(text).trimmed();
}

}  // namespace

std::string ListedTitle(const ListedClip& clip, const LineWidths& widths) {
    std::string title = MakeListTitle(
        FirstCharacters(clip.text, static_cast<std::size_t>(kLoadSummaryLength)), widths);
    // A tab or line break left in the title would split the tab-separated line it is put into.
    for (char& c : title)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    // For "ab" and two blanks the last non-blank is at 1, so the cut starts at 2; a title of
    // blanks alone gives npos and becomes empty.
    const std::size_t end = title.find_last_not_of(' ');
    title.erase(end == std::string::npos ? 0 : end + 1);
    return title;
}

std::string ClipListLines(const std::vector<ListedClip>& clips, const LineWidths& widths) {
    std::string lines;
    for (const ListedClip& clip : clips)
        lines += clip.key + '\t' + Column(clip.date).toStdString() + '\t' +
                 ListedTitle(clip, widths) + '\n';
    return lines;
}

std::string ClipListJson(const std::vector<ListedClip>& clips, const LineWidths& widths) {
    QJsonArray array;
    for (const ListedClip& clip : clips)
        array.append(QJsonObject{
            {QStringLiteral("key"), Column(clip.key)},
            {QStringLiteral("date"), Column(clip.date)},
            {QStringLiteral("title"), QString::fromStdString(ListedTitle(clip, widths))},
            {QStringLiteral("source"), Column(clip.source)},
            {QStringLiteral("note"), Column(clip.note)},
        });
    return QJsonDocument(array).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace tessaro
