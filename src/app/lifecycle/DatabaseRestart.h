#pragma once

namespace tessaro {

class App;

// Closes and reopens the clip database after an update failed, checks that it still holds the
// sets and reloads the active set. Returns 1; a database that cannot be had back ends the program.
int RestartDatabase(App& app);

}  // namespace tessaro
