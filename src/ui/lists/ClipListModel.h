#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "capture/ListTitles.h"
#include "library/ClipRecords.h"

namespace tessaro {

// The lines of the clip list over the in-memory entries (oldest first). Each line carries its
// line data, the position of its entry, so sorting and reordering never lose the link. Texts are
// made when a line is shown, so 100,000 clips cost one integer per line.
class ClipListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kLineDataRole = Qt::UserRole;
    static constexpr const char* kDragFormat = "application/x-tessaro-clip-lines";

    explicit ClipListModel(const std::vector<ClipListEntry>& entries, QObject* parent = nullptr);

    // Rebuilds the lines newest first; titles use the first `summaryLength` characters.
    void Refill(const LineWidths& widths, int summaryLength);
    // The same after a capture added the entry at `entry`: until the next Refill its line's second
    // column shows only the first kCapturedSourceLength characters, as a captured line does.
    void RefillAfterCapture(const LineWidths& widths, int summaryLength, int entry);
    static constexpr std::size_t kCapturedSourceLength = 76;
    void Clear();

    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The entry position behind a line; -1 for a line that does not exist.
    int LineData(int line) const;
    // The line that shows the entry at `entry`; -1 when no line does. The lines are newest
    // first unless sorted or reordered, so that line is looked at first.
    int LineOfEntry(int entry) const;
    std::string LineText(int line, int column) const;

    // The entry behind `line` changed: the line shows it anew.
    void LineChanged(int line);
    void AllLinesChanged();

    void SetColumnTitle(int column, const std::string& title);
    std::string ColumnTitle(int column) const;

    // Sorts the lines by a column's text (see SortKey); `sign` -1 sorts the other way.
    void SortLines(int column, int sign);
    // A dropped line: the line `source` goes to where the line `target` was (-1: the end).
    void MoveLine(int source, int target);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

  private:
    void RebuildLines(const LineWidths& widths, int summaryLength);
    // Puts the lines in a new order; selections and the current line follow their entries.
    void ApplyOrder(std::vector<int> order);

    const std::vector<ClipListEntry>& entries_;
    std::vector<int> lines_;
    LineWidths widths_;
    int summaryLength_ = 81;
    // Entries captured since the last Refill (few: one per capture).
    std::vector<int> capturedEntries_;
    QString titles_[2];
};

// The second column of a line: the note when it sorts after a single blank, else the source;
// trailing blanks removed, and no more of it than a line can show (a page's address may be
// megabytes long, and a line is laid out whole each time it is painted).
std::string NoteOrSource(const ClipListEntry& entry);
constexpr std::size_t kLongestNoteOrSourceShown = 1000;

}  // namespace tessaro
