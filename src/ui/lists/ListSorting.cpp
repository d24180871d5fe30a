#include "ui/lists/ListSorting.h"

#include <QString>

#include "base/TextCut.h"
#include "state/AppState.h"

namespace tessaro {

std::string SortKey(const std::string& text) {
    return QString::fromStdString(FirstCharacters(text, 511)).toUpper().toStdString();
}

int CompareSortKeys(const std::string& a, const std::string& b) {
    const int result = a.compare(b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// After a sort of column 0, two sorts of column 1 give 1 and then -1.
int TakeSortSign(AppState& state, int column) {
    if (column != state.sortColumn) state.sortDirection = 1;
    const int sign = state.sortDirection;
    state.sortColumn = column;
    state.sortDirection = -state.sortDirection;
    return sign;
}

}  // namespace tessaro
