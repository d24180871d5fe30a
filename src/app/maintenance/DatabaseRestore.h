#pragma once

namespace tessaro {

class App;

// "Restore Database from Backup...": a ".dbk" backup takes the place of the database in use.
// 1 restored, 0 not.
int RestoreBackup(App& app);

// "Replace the current Database from the original Database...": the same for a ".dbkm" file.
int RestorePriorDatabase(App& app);

}  // namespace tessaro
