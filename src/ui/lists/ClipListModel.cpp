#include "ui/lists/ClipListModel.h"

#include <QMimeData>
#include <algorithm>
#include <set>
#include <string_view>

#include "base/TextCut.h"
#include "ui/lists/ListSorting.h"

namespace tessaro {
namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

std::string NoteOrSource(const ClipListEntry& entry) {
    const std::string_view note = WithoutTrailingBlanks(entry.View(ClipListEntry::kNote));
    // Sorting after a blank is decided on the whole note; only what is shown is copied.
    const std::string_view shown =
        SortsAfterBlank(note) ? note : WithoutTrailingBlanks(entry.View(ClipListEntry::kSource));
    // Characters are at most four bytes long.
    return FirstCharacters(std::string(shown.substr(0, kLongestNoteOrSourceShown * 4)),
                           kLongestNoteOrSourceShown);
}

// Keeps a reference, not a copy: the vector must outlive the model. There are no lines until the
// first refill.
ClipListModel::ClipListModel(const std::vector<ClipListEntry>& entries, QObject* parent)
    : QAbstractTableModel(parent), entries_(entries) {}

void ClipListModel::Refill(const LineWidths& widths, int summaryLength) {
    capturedEntries_.clear();
    RebuildLines(widths, summaryLength);
}

void ClipListModel::RefillAfterCapture(const LineWidths& widths, int summaryLength, int entry) {
    // Positions pile up here over several captures and stay short in column 1 until Refill or
    // Clear empties the list.
    capturedEntries_.push_back(entry);
    RebuildLines(widths, summaryLength);
}

void ClipListModel::RebuildLines(const LineWidths& widths, int summaryLength) {
    beginResetModel();
    widths_ = widths;
    summaryLength_ = summaryLength;
    const int count = static_cast<int>(entries_.size());
    // With three entries the lines become 2, 1, 0.
    lines_.resize(static_cast<std::size_t>(count));
    // Each entry's line goes in at the top, so the newest entry ends up first.
    for (int line = 0; line < count; ++line)
        lines_[static_cast<std::size_t>(line)] = count - 1 - line;
    endResetModel();
}

void ClipListModel::Clear() {
    beginResetModel();
    lines_.clear();
    capturedEntries_.clear();
    endResetModel();
}

int ClipListModel::LineData(int line) const {
    if (line < 0 || line >= LineCount()) return -1;
    return lines_[static_cast<std::size_t>(line)];
}

int ClipListModel::LineOfEntry(int entry) const {
    const int newestFirst = LineCount() - 1 - entry;
    // For entry -1 the computed line is one past the end, where LineData also answers -1; the test
    // for entry >= 0 keeps that from passing as a match.
    if (LineData(newestFirst) == entry && entry >= 0) return newestFirst;
    for (int line = 0; line < LineCount(); ++line)
        if (lines_[static_cast<std::size_t>(line)] == entry) return line;
    return -1;
}

std::string ClipListModel::LineText(int line, int column) const {
    const int entry = LineData(line);
    // An entry the lines have not caught up with (the list was emptied under them) shows nothing.
    if (entry < 0 || entry >= static_cast<int>(entries_.size())) return {};
    const ClipListEntry& clip = entries_[static_cast<std::size_t>(entry)];
    if (column == 1) {
        const bool captured = std::find(capturedEntries_.begin(), capturedEntries_.end(), entry) !=
                              capturedEntries_.end();
        return captured ? FirstCharacters(NoteOrSource(clip), kCapturedSourceLength)
                        : NoteOrSource(clip);
    }
    // The text is cut before the title is made, so a huge clip is not processed whole. A negative
    // summary length would turn into a huge count here and let the full text through.
    return MakeListTitle(FirstCharacters(clip.text(), static_cast<std::size_t>(summaryLength_)),
                         widths_);
}

void ClipListModel::LineChanged(int line) {
    if (line < 0 || line >= LineCount()) return;
    emit dataChanged(index(line, 0), index(line, 1));
}

void ClipListModel::AllLinesChanged() {
    // Without lines the last index would have row -1 and be invalid.
    if (LineCount() > 0) emit dataChanged(index(0, 0), index(LineCount() - 1, 1));
}

void ClipListModel::SetColumnTitle(int column, const std::string& title) {
    if (column < 0 || column > 1) return;
    titles_[column] = QString::fromStdString(title);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

std::string ClipListModel::ColumnTitle(int column) const {
    return column < 0 || column > 1 ? std::string() : titles_[column].toStdString();
}

void ClipListModel::SortLines(int column, int sign) {
    const int count = LineCount();
    // Keys are made once per line, since the comparison runs many times and each key needs the
    // line's text built.
    std::vector<std::string> keys(static_cast<std::size_t>(count));
    for (int line = 0; line < count; ++line)
        keys[static_cast<std::size_t>(line)] = SortKey(LineText(line, column));
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int line = 0; line < count; ++line) order[static_cast<std::size_t>(line)] = line;
    // Lines with equal keys keep their present order, for either sign, because the sign only flips
    // the comparison.
    std::stable_sort(order.begin(), order.end(), [&keys, sign](int a, int b) {
        return CompareSortKeys(keys[static_cast<std::size_t>(a)],
                               keys[static_cast<std::size_t>(b)]) *
                   sign <
               0;
    });
    // Up to here `order` holds old line numbers; ApplyOrder expects entry positions.
    for (int& line : order) line = lines_[static_cast<std::size_t>(line)];
    ApplyOrder(std::move(order));
}

void ClipListModel::MoveLine(int source, int target) {
    const int count = LineCount();
    if (source < 0 || source >= count || target >= count) return;
    std::vector<int> order = lines_;
    const int dragged = order[static_cast<std::size_t>(source)];
    if (source < target && target >= 0) order.erase(order.begin() + source);
    const bool toEnd = target < 0;
    const int insertAt = toEnd ? static_cast<int>(order.size()) : target;
    order.insert(order.begin() + insertAt, dragged);
    if (toEnd) target = count;
    // The dragged line now appears twice (unless it was taken out first): drop the old one.
    if (source >= target)
        order.erase(order.begin() + source + 1);
    else if (target == count)
        order.erase(order.begin() + source);
    ApplyOrder(std::move(order));
}

void ClipListModel::ApplyOrder(std::vector<int> order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const int highest = order.empty() ? -1 : *std::max_element(order.begin(), order.end());
    std::vector<int> newLineOfEntry(static_cast<std::size_t>(highest + 1), -1);
    for (std::size_t line = 0; line < order.size(); ++line)
        newLineOfEntry[static_cast<std::size_t>(order[line])] = static_cast<int>(line);
    // Read after the signal, so that persistent indexes listeners create in answer to it are
    // included.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        // Needs the old order still in lines_: going from 2 1 0 to 0 2 1, an index on row 0 means
        // entry 2 and moves to row 1.
        const int entry = LineData(index.row());
        const int line =
            entry < 0 || entry > highest ? -1 : newLineOfEntry[static_cast<std::size_t>(entry)];
        after.append(line < 0 ? QModelIndex() : createIndex(line, index.column()));
    }
    lines_ = std::move(order);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ClipListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a line, and lines have no children in a table.
    return parent.isValid() ? 0 : LineCount();
}

int ClipListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant ClipListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(LineText(index.row(), index.column()));
    if (role == kLineDataRole) return LineData(index.row());
    return {};
}

QVariant ClipListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
        return titles_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ClipListModel::flags(const QModelIndex& index) const {
    // The invalid index stands for the space outside the lines, which accepts drops too.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList ClipListModel::mimeTypes() const {
    return {QString::fromLatin1(kDragFormat)};
}

QMimeData* ClipListModel::mimeData(const QModelIndexList& indexes) const {
    // A selected line can come once per column; the set keeps each row once and in ascending
    // order, so rows 4, 2, 2 are written as "2 4 ". These are line numbers, valid only while the
    // order stays unchanged.
    std::set<int> rows;
    for (const QModelIndex& index : indexes) rows.insert(index.row());
    QByteArray lines;
    for (int row : rows) lines.append(QByteArray::number(row)).append(' ');
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kDragFormat), lines);
    return data;
}

}  // namespace tessaro
