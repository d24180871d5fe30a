#pragma once

#include <QTableView>
#include <vector>

namespace tessaro {

// The report-style clip list: two columns, several lines selectable, grid lines. Dragging
// selected lines carries the program's private format; a drop on the list itself reorders lines.
// The keys that go to another line (Page Up/Down, Home/End with or without Ctrl, typing the start
// of a line) make it the current and only selected line, scroll it into view and report it, so
// the clip shown is always the one the list marks. Up and Down are the window's own commands.
class ClipListView : public QTableView {
    Q_OBJECT
  public:
    explicit ClipListView(QWidget* parent = nullptr);

    // The line the user works on: the current line when it is selected, else the first selected
    // line; -1 when no line is selected.
    int CurrentLine() const;
    int SelectedCount() const;
    // The selected lines, top first.
    std::vector<int> SelectedLines() const;
    // Selects the line (keeping other selected lines), makes it current and scrolls it into view.
    void SelectLine(int line);
    void ClearLineSelection();
    // The first line shown, and how many lines fit the page; 0 and 0 for an empty list.
    int TopLine() const;
    int LinesPerPage() const;

  signals:
    void DragStarting(int line);
    // Emitted repeatedly while a drag started here is under way.
    void DragMoving();
    void LineDropped(int sourceLine, int targetLine);
    // A key made `line` the current and only selected line, as a click on it would.
    void LineChosenByKey(int line);

  protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;

  private:
    // The line a key leads to from the current one; -1 for a key that is not ours to move by.
    int LineForKey(const QKeyEvent& event) const;
    void ChooseLine(int line);

    int dragSourceLine_ = -1;
};

// Scrolls a list one line while something is dragged over it: down when the pointer is near the
// bottom edge, up when it is over the column titles (`titleBarHeight` pixels from the top).
void ScrollListForDrag(QTableView& list, const QPoint& globalPosition, int titleBarHeight);

}  // namespace tessaro
