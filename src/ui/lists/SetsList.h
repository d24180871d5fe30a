#pragma once

#include <QIcon>
#include <QTableWidget>
#include <map>
#include <string>
#include <vector>

#include "library/SetQueries.h"

namespace tessaro {

// The sets list of the "Clip Sets" tab: one line per set, one line selectable. The first column
// holds the set's picture and name as typed (never read as markup), the second the number of its
// clips; two more columns stay hidden at width 0.
class SetsList : public QTableWidget {
    Q_OBJECT
  public:
    explicit SetsList(QWidget* parent = nullptr);

    // Replaces the lines: one per set, in the given order.
    void ShowSets(const std::vector<SetCount>& sets);
    // Writes each listed set's mark after its name (none where `marks` has none); the lines,
    // their order and the selection stay as they are.
    void MarkSets(const std::map<std::string, std::string>& marks);
    // The set's name as stored, whatever mark its line shows.
    std::string SetName(int line) const;
    // The selected line; -1 when none is.
    int SelectedLine() const;
    // The selected line's set, or an empty text.
    std::string CurrentSetName() const;
    // No line selected and none with the focus mark.
    void ClearSetsSelection();
    // Sorts the lines by a column's text (see SortKey); `sign` -1 sorts the other way.
    void SortLines(int column, int sign);

  private:
    QIcon setPicture_;
};

}  // namespace tessaro
