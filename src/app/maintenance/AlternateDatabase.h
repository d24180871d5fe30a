#pragma once

namespace tessaro {

class App;

// "Open an alternate Tessaro database...": another ".db" file becomes the database in use (and
// is remembered in the settings). 1 switched, 0 not.
int UseAlternateDatabase(App& app);

}  // namespace tessaro
