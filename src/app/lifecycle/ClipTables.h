#pragma once

namespace tessaro {

class App;

// Makes the open database ready: both tables, the active set and the trash set, then the sets
// list and the active set's clips. Run at start-up and by "Refresh Cliplist Display".
void CreateTables(App& app);

// After the database was reopened: the active set is loaded again into the clip list and shown
// from its top line, with the tray menu to match.
void ReloadView(App& app);

}  // namespace tessaro
