#include "ui/lists/ClipListView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "ui/lists/ClipListModel.h"

namespace tessaro {
namespace {

bool CarriesClipLines(const QMimeData* data) {
    return data != nullptr && data->hasFormat(QString::fromLatin1(ClipListModel::kDragFormat));
}

}  // namespace

ClipListView::ClipListView(QWidget* parent) : QTableView(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Scrolling during a drag follows our own rule (ScrollListForDrag), one line at a time.
    setAutoScroll(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
}

// Ctrl+click can leave the current index on a line it has just deselected. With 3 and 5 selected
// and 7 current but deselected, the result is 3.
int ClipListView::CurrentLine() const {
    const QItemSelectionModel* selection = selectionModel();
    if (selection == nullptr) return -1;
    const int current = selection->currentIndex().row();
    if (current >= 0 && selection->isRowSelected(current, QModelIndex())) return current;
    const QModelIndexList rows = selection->selectedRows();
    int first = -1;
    // The selection model promises no order for its rows, so the smallest is searched for.
    for (const QModelIndex& row : rows)
        if (first < 0 || row.row() < first) first = row.row();
    return first;
}

int ClipListView::SelectedCount() const {
    return static_cast<int>(SelectedLines().size());
}

std::vector<int> ClipListView::SelectedLines() const {
    std::vector<int> lines;
    if (selectionModel() == nullptr || model() == nullptr) return lines;
    // Read from the ranges: asking row by row costs a walk over every range for each line,
    // which ten thousand lines picked one by one make far too slow.
    std::vector<bool> selected(static_cast<std::size_t>(model()->rowCount()), false);
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = std::max(range.top(), 0);
             row <= range.bottom() && row < static_cast<int>(selected.size()); ++row)
            selected[static_cast<std::size_t>(row)] = true;
    // Scanning the flags upwards gives ascending order and lists a line once, even if ranges
    // overlap.
    for (std::size_t row = 0; row < selected.size(); ++row)
        if (selected[row]) lines.push_back(static_cast<int>(row));
    return lines;
}

void ClipListView::SelectLine(int line) {
    if (model() == nullptr || line < 0 || line >= model()->rowCount()) return;
    const QModelIndex index = model()->index(line, 0);
    // Select without Clear is what keeps the other selected lines.
    selectionModel()->setCurrentIndex(index,
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::EnsureVisible);
}

void ClipListView::ClearLineSelection() {
    if (selectionModel() != nullptr) selectionModel()->clearSelection();
}

int ClipListView::TopLine() const {
    const int line = rowAt(0);
    return line < 0 ? 0 : line;
}

int ClipListView::LinesPerPage() const {
    if (model() == nullptr || model()->rowCount() == 0) return 0;
    // The first row's height stands for all rows; 405 pixels at 20 per row give 20, the partly
    // shown line not counted.
    const int lineHeight = rowHeight(0);
    return lineHeight > 0 ? viewport()->height() / lineHeight : 0;
}

int ClipListView::LineForKey(const QKeyEvent& event) const {
    if (model() == nullptr || model()->rowCount() == 0) return -1;
    // Shift extends the selection and Alt belongs to the menus: the view's own handling.
    if (event.modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier)) return -1;
    const int last = model()->rowCount() - 1;
    const int current = std::max(currentIndex().row(), 0);
    const int page = std::max(LinesPerPage(), 1);
    const int top = TopLine();
    const int bottom = std::min(top + page - 1, last);
    switch (event.key()) {
        case Qt::Key_Home:
            return 0;
        case Qt::Key_End:
            return last;
        // As in any list: first to the page's last (first) line, from there a page on.
        case Qt::Key_PageDown:
            return current < bottom ? bottom : std::min(current + std::max(page - 1, 1), last);
        case Qt::Key_PageUp:
            return current > top ? top : std::max(current - std::max(page - 1, 1), 0);
        default:
            return -1;
    }
}

void ClipListView::ChooseLine(int line) {
    const QModelIndex index = model()->index(line, 0);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::EnsureVisible);
    emit LineChosenByKey(line);
}

void ClipListView::keyPressEvent(QKeyEvent* event) {
    const int line = LineForKey(*event);
    if (line < 0) {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
    ChooseLine(line);
}

void ClipListView::keyboardSearch(const QString& search) {
    const int before = currentIndex().row();
    QTableView::keyboardSearch(search);
    const int found = currentIndex().row();
    if (found >= 0 && found != before) ChooseLine(found);
}

void ClipListView::startDrag(Qt::DropActions) {
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    // Stored before the signal and the drag, because dropEvent runs inside exec() and needs it.
    dragSourceLine_ = CurrentLine();
    emit DragStarting(dragSourceLine_);
    auto* drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(selected));
    // The timer may live on the stack because exec() returns only when the drag is over; its ticks
    // are delivered by the event loop running inside that call.
    QTimer scroller;
    connect(&scroller, &QTimer::timeout, this, &ClipListView::DragMoving);
    scroller.start(60);
    // The result is ignored on purpose here: unlike the base class, this override removes no rows
    // after a move, so reordering stays with the LineDropped listener.
    drag->exec(Qt::MoveAction);
    scroller.stop();
}

void ClipListView::dragEnterEvent(QDragEnterEvent* event) {
    // Both tests are needed: the stored source line means something only for a drag begun in this
    // view, even if another source offers the same format.
    if (event->source() == this && CarriesClipLines(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ClipListView::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() == this && CarriesClipLines(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ClipListView::dropEvent(QDropEvent* event) {
    if (event->source() != this || !CarriesClipLines(event->mimeData())) {
        event->ignore();
        return;
    }
    // The line under the pointer takes the dragged line's place; below the last line, the end.
    const int target = indexAt(event->position().toPoint()).row();
    event->acceptProposedAction();
    emit LineDropped(dragSourceLine_, target);
}

// Works on any table view, with the pointer measured from the widget's corner, titles included. A
// pointer outside the list changes nothing.
void ScrollListForDrag(QTableView& list, const QPoint& globalPosition, int titleBarHeight) {
    const QPoint position = list.mapFromGlobal(globalPosition);
    if (!list.rect().contains(position) || list.model() == nullptr) return;
    const int top = list.rowAt(0) < 0 ? 0 : list.rowAt(0);
    if (position.y() >= titleBarHeight) {
        const int nearBottom = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
        const int lineHeight = list.model()->rowCount() > 0 ? list.rowHeight(0) : 0;
        const int perPage = lineHeight > 0 ? list.viewport()->height() / lineHeight : 0;
        const int next = top + perPage;
        if (position.y() >= list.height() - nearBottom && next < list.model()->rowCount())
            list.scrollTo(list.model()->index(next, 0), QAbstractItemView::EnsureVisible);
    } else if (top > 0) {
        list.scrollTo(list.model()->index(top - 1, 0), QAbstractItemView::EnsureVisible);
    }
}

}  // namespace tessaro
