#include "ui/lists/ClipListing.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>

#include "base/FixedNames.h"
#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/ListSorting.h"
#include "ui/lists/SetsList.h"

namespace tessaro {
namespace {

std::string BaseTitle(App& app, int column) {
    return column == 0 ? app.state.listHeader : std::string("Note/Source");
}

}  // namespace

void ClearClipListLines(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    controls->clipModel->Clear();
}

void RefillClipListLines(App& app, int summaryLength) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    AppState& state = app.state;
    controls->clipModel->Refill(LineWidths{state.lineWidthBase, state.lineWidthMax}, summaryLength);
}

void RefillClipListAfterCapture(App& app, int entry) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    AppState& state = app.state;
    controls->clipModel->RefillAfterCapture(LineWidths{state.lineWidthBase, state.lineWidthMax},
                                            kLoadSummaryLength, entry);
}

void ResetColumnTitles(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    for (int column = 0; column < 2; ++column)
        controls->clipModel->SetColumnTitle(column, BaseTitle(app, column) + names::sortSuffix);
}

void SortByColumn(App& app, SortedList list, int column) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Taken once per click, since taking the sign also flips the stored direction for the next
    // one.
    const int sign = TakeSortSign(app.state, column);
    if (list == SortedList::Clips)
        controls->clipModel->SortLines(column, sign);
    else
        controls->setsList->SortLines(column, sign);
    QApplication::restoreOverrideCursor();
    for (int title = 0; title < 2; ++title)
        controls->clipModel->SetColumnTitle(
            title,
            BaseTitle(app, title) + (title == column ? names::sortedSuffix : names::sortSuffix));
}

void DragAutoScroll(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    const QPoint pointer = QCursor::pos();
    ClipListView& clips = *controls->clipList;
    // The viewport starts right below the column titles, so its top edge is their height. When the
    // pointer is over neither list, the bounds check in ScrollListForDrag makes the second call do
    // nothing.
    if (clips.rect().contains(clips.mapFromGlobal(pointer)))
        ScrollListForDrag(clips, pointer, clips.viewport()->geometry().top());
    else
        ScrollListForDrag(*controls->setsList, pointer, 20);
}

}  // namespace tessaro
