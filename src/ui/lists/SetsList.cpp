#include "ui/lists/SetsList.h"

#include <QHeaderView>
#include <algorithm>
#include <vector>

#include "base/Palette.h"
#include "ui/lists/ListSorting.h"

namespace tessaro {
namespace {

constexpr int kCountColumn = 1;
// The name as stored, beside the text shown, which may carry a mark.
constexpr int kSetNameRole = Qt::UserRole + 1;
// Wide enough for six digits beside the 220-pixel name column inside the 280-pixel list.
constexpr int kCountWidth = 50;

}  // namespace

SetsList::SetsList(QWidget* parent)
    : QTableWidget(0, 4, parent), setPicture_(QStringLiteral(":/tessaro/set.png")) {
    setHorizontalHeaderLabels(
        {QStringLiteral("Sets"), QStringLiteral("Clips"), QString(), QString()});
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One text line with the 16-pixel set picture beside it.
    verticalHeader()->setDefaultSectionSize(qMax(16, fontMetrics().height()) + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    // Without this the header's minimum section size would keep the last two columns from
    // shrinking to width 0.
    horizontalHeader()->setMinimumSectionSize(0);
    setColumnWidth(0, 220);
    setColumnWidth(kCountColumn, kCountWidth);
    for (int column = kCountColumn + 1; column < 4; ++column) setColumnWidth(column, 0);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, palette::colourLightCyan);
    colours.setColor(QPalette::Text, palette::colourBlack);
    setPalette(colours);
}

void SetsList::ShowSets(const std::vector<SetCount>& sets) {
    clearContents();
    setRowCount(static_cast<int>(sets.size()));
    for (int line = 0; line < rowCount(); ++line) {
        const SetCount& set = sets[static_cast<std::size_t>(line)];
        auto* name = new QTableWidgetItem(setPicture_, QString::fromStdString(set.name));
        name->setData(kSetNameRole, QString::fromStdString(set.name));
        setItem(line, 0, name);
        auto* count = new QTableWidgetItem(QString::number(set.clips));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(line, kCountColumn, count);
    }
}

void SetsList::MarkSets(const std::map<std::string, std::string>& marks) {
    for (int line = 0; line < rowCount(); ++line) {
        QTableWidgetItem* cell = item(line, 0);
        if (cell == nullptr) continue;
        const std::string name = SetName(line);
        const auto mark = marks.find(name);
        cell->setText(QString::fromStdString(mark == marks.end() ? name : name + mark->second));
    }
}

std::string SetsList::SetName(int line) const {
    const QTableWidgetItem* cell = item(line, 0);
    return cell == nullptr ? std::string() : cell->data(kSetNameRole).toString().toStdString();
}

int SetsList::SelectedLine() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

std::string SetsList::CurrentSetName() const {
    const int line = SelectedLine();
    return line < 0 ? std::string() : SetName(line);
}

void SetsList::ClearSetsSelection() {
    selectionModel()->clearSelection();
    // Clearing the selection leaves the current index where it was, so the focus mark has to be
    // removed separately.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// Sorts by text, counts included: with sign 1 a count of 10 comes before 9, because "1" is less
// than "9".
void SetsList::SortLines(int column, int sign) {
    const int lines = rowCount();
    std::vector<std::pair<std::string, std::vector<QTableWidgetItem*>>> rows;
    rows.reserve(static_cast<std::size_t>(lines));
    for (int line = 0; line < lines; ++line) {
        const QTableWidgetItem* cell = item(line, column);
        std::vector<QTableWidgetItem*> cells;
        // takeItem hands ownership over without deleting, so the cell pointer fetched above stays
        // valid for the key. Columns without items give null, which setItem later accepts as an
        // empty cell.
        for (int c = 0; c < columnCount(); ++c) cells.push_back(takeItem(line, c));
        rows.emplace_back(SortKey(cell == nullptr ? std::string() : cell->text().toStdString()),
                          std::move(cells));
    }
    // The sort is stable and equal keys compare as 0 under either sign, so lines with the same
    // text keep their relative order in both directions. Sorting by count after sorting by name
    // thus leaves equal counts in name order.
    std::stable_sort(rows.begin(), rows.end(), [sign](const auto& a, const auto& b) {
        return CompareSortKeys(a.first, b.first) * sign < 0;
    });
    for (int line = 0; line < lines; ++line)
        for (int c = 0; c < columnCount(); ++c)
            setItem(line, c,
                    rows[static_cast<std::size_t>(line)].second[static_cast<std::size_t>(c)]);
}

}  // namespace tessaro
