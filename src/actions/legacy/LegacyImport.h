#pragma once

#include <string>

namespace tessaro {

class App;

// "Import Sets...": brings sets kept by the older clip format (".dbt" set files with their blob
// database "clip.db") into the clip database, one set per chosen file.
void ImportLegacySets(App& app);

// Imports the set file at `path` as the set of its file name (without ".dbt"), in one
// transaction: the whole set, or, after any message, nothing. The set becomes the active set.
// 1 imported, 0 not.
int ImportLegacySet(App& app, const std::string& path);

}  // namespace tessaro
