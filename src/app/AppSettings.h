#pragma once

namespace tessaro {

class App;

// Reads the settings file into the App (settings record, active set, first-run flag).
void LoadAppSettings(App& app);

// Writes the settings file from the App, with the main window's position.
void SaveAppSettings(App& app);

// Hands the crash handler the file it should write if the program dies now. Called after the
// settings or the window position change.
void RefreshCrashSnapshot(App& app);

}  // namespace tessaro
