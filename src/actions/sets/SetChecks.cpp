/*
 * Looks a set's row up in the open database, alone or after turning the selected line into a name.
 * Each 0 returned has already been explained to the user in a box.
 */
#include "actions/sets/SetChecks.h"

#include "base/FixedNames.h"
#include "context/App.h"
#include "library/SetQueries.h"
#include "ui/lists/SetsChoice.h"

namespace tessaro {

int SetExists(App& app, const std::string& name) {
    if (SetRowExists(app.sql, app.state.database, name)) return 1;
    app.platform.dialogs.ShowMessage(names::appName,
                                     "We are unable to open " + name + ". Possible Data error");
    return 0;
}

int CheckSelectedSet(App& app) {
    const int line = SelectedSetLine(app);
    if (line < 0) {
        app.platform.dialogs.ShowMessage(names::appName, "Please select a set and try again");
        return 0;
    }
    // The name is stored before the lookup, so it stays the last picked set even when 0 follows.
    app.state.lastPickedSet = SetNameOfLine(app, line);
    if (SetExists(app, app.state.lastPickedSet) == 1) return 1;
    app.platform.dialogs.ShowMessage(
        names::appName,
        "Information: This doesn't appear to be a valid Set, please select another");
    return 0;
}

}  // namespace tessaro
