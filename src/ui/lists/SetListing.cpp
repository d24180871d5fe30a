#include "ui/lists/SetListing.h"

#include <algorithm>

#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/lists/SetsList.h"

namespace tessaro {

void ListSets(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    std::vector<SetCount> sets = app.repository.ListedSets();
    // The table keeps the order the sets were added in; the newest goes on top.
    std::reverse(sets.begin(), sets.end());
    controls->setsList->ShowSets(sets);
}

}  // namespace tessaro
