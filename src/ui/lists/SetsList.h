#pragma once

#include <QTableWidget>
#include <string>

namespace tessaro {

// The sets list of the "Clip Sets" tab: one line per set, one line selectable. The first column
// holds the set's name; three more columns stay hidden at width 0.
class SetsList : public QTableWidget {
    Q_OBJECT
  public:
    explicit SetsList(QWidget* parent = nullptr);

    void AddSet(const std::string& name);
    std::string SetName(int line) const;
    // The selected line's set, or an empty text.
    std::string CurrentSetName() const;
    // No line selected and none with the focus mark.
    void ClearSetsSelection();
    // Sorts the lines by a column's text (see SortKey); `sign` -1 sorts the other way.
    void SortLines(int column, int sign);
};

}  // namespace tessaro
