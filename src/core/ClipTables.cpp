#include "core/ClipTables.h"

#include "core/App.h"
#include "store/ClipSchema.h"
#include "store/FixedNames.h"

namespace tessaro {

void CreateTables(App& app) {
    CreateClipTables(app.sql, app.state.database);
    if (app.state.databaseIsNew == 1) app.state.activeSet = names::mainSet;
    // An existing name is refused by the table's unique constraint, which leaves it alone.
    InsertSetRow(app.sql, app.state.database, app.state.activeSet);
    InsertSetRow(app.sql, app.state.database, names::trashSet);
    // Still to come with their own parts: filling the sets list, the welcome clip of a new
    // database, and loading the active set's clips into the clip list.
}

}  // namespace tessaro
