#pragma once

#include <string>

#include "platform/Autostart.h"
#include "platform/Dialogs.h"
#include "settings/Settings.h"

namespace tessaro {

// Where LoadSettings looks for the settings file. Folder texts end with "/".
struct SettingsLocation {
    std::string programFolder;
    std::string userDataFolder;  // vendorFolder + "Tessaro/"
    std::string vendorFolder;
};

struct LoadOutcome {
    bool databaseIsNew = false;  // first run, or an upgrade from version 1
};

// Finds (or, on a new installation, prepares) the settings file and fills `settings` from it.
// May show the version-2 message through `dialogs`.
LoadOutcome LoadSettings(Settings& settings, const SettingsLocation& where, Dialogs& dialogs);

// What SaveSettings needs from the running program.
struct SaveInputs {
    std::string activeSet;
    std::string timestampText;         // capture date text; its first ten characters date a backup
    std::string stampTime;             // local time as "yyyy/MM/dd hh:mm:ss" for the stamp line
    std::string userDataFolder;        // where the picture work file lives
    bool windowInNormalState = false;  // main window exists and is neither minimised nor maximised
    int windowLeft = 0;
    int windowTop = 0;
    AutostartEntry autostartEntry;
};

// Rewrites the settings file from `settings` (failures are silent), creates the autostart entry
// when start-at-logon has been switched on since the last save, and deletes the picture work file.
void SaveSettings(Settings& settings, const SaveInputs& inputs, Autostart& autostart);

// The text SaveSettings would write now, for the crash handler to write when the program can no
// longer run any code of its own.
std::string RenderSettingsFile(const Settings& settings, const SaveInputs& inputs);

}  // namespace tessaro
