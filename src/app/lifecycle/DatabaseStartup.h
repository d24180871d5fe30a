#pragma once

namespace tessaro {

class App;

// The start-up steps that end in an open clip database: the single-instance guard, the print
// folder, the engine, opening (or locating, or creating) the database and its tables.
// Returns false when the process has been ended (a later copy, or a database that cannot be had).
bool OpenDatabaseAtStartup(App& app);

}  // namespace tessaro
