#pragma once

#include <string>

namespace tessaro {

class App;

// "Backup Database...": asks for a slot 1 to 9 and copies the database in use to
// "qvclips_<slot>.dbk" in the user data folder, consistent even while clips arrive.
void BackupDatabase(App& app);

// The file of backup slot `digit`.
std::string BackupFile(const App& app, char digit);

}  // namespace tessaro
