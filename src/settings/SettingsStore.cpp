#include "settings/SettingsStore.h"

#include <QFile>
#include <QString>

#include "base/FixedNames.h"
#include "platform/PrivateFolder.h"
#include "settings/DecimalText.h"
#include "settings/IniFile.h"
#include "settings/SyncFolderKeys.h"

namespace tessaro {

namespace {

constexpr char kSettingsFileName[] = "tessaro.ini";
constexpr char kDatabaseFileName[] = "qvclips.db";
constexpr char kPictureWorkFileName[] = "tessaroimage.jpg";
constexpr char kVersionTwo[] = "2.0";
constexpr char kVersionTwoMessage[] =
    "This appears to be the first time you've run Tessaro V2. \r\n"
    "To convert your old clip sets, please follow the instructions in our 'Help' panel.";

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

const char* YesNo(bool on) {
    return on ? "Y" : "N";
}

// Opens the first settings file that can be read; on a new installation prepares the user data
// folder and an empty database file instead. Returns the settings path in use.
std::string LocateSettingsFile(IniFile& ini, const SettingsLocation& where, bool& newInstallation) {
    const std::string candidates[] = {
        where.programFolder + kSettingsFileName,
        where.programFolder + "Tessaro" + kSettingsFileName,
        where.userDataFolder + kSettingsFileName,
    };
    newInstallation = false;
    for (const std::string& candidate : candidates)
        if (ini.Load(candidate)) return candidate;

    newInstallation = true;
    ini = IniFile();
    // The whole path, not one folder: a fresh account may not have the data folder's parents
    // yet. What is made is the user's alone: the clips hold everything the user ever copied.
    MakeFolderPath(where.userDataFolder);
    // Startup opens the database and creates its tables; it needs a file to open. The file is
    // the user's alone from its first byte (the mode applies only when it is made here).
    QFile database(ToQt(where.userDataFolder + kDatabaseFileName));
    if (database.open(QIODevice::ReadWrite, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        database.close();
    return where.userDataFolder + kSettingsFileName;
}

bool ReadFlag(const IniFile& ini, const char* key, bool fallback) {
    return ini.Get(key, YesNo(fallback)) == "Y";
}

// The record after this save: what the file will hold, before anything reaches the disk.
Settings ApplySave(const Settings& current, const SaveInputs& inputs) {
    Settings updated = current;
    updated.activeClipSet = inputs.activeSet;
    if (updated.backupSucceeded) updated.lastBackup = inputs.timestampText.substr(0, 10);
    updated.clipDatabase = kDatabaseFileName;
    updated.clipDatFile = updated.databasePath;
    updated.vistaConverted = "Y";
    updated.version = names::appVersion;
    // A minimised or maximised window has no position worth keeping.
    if (inputs.windowInNormalState) {
        updated.winPosX = inputs.windowLeft;
        updated.winPosY = inputs.windowTop;
    }
    return updated;
}

// The whole file; the order of the entries is part of its format.
IniFile ComposeSettingsFile(const Settings& s, const std::string& stampTime) {
    IniFile ini;
    ini.Set("ActiveClipSet", s.activeClipSet);
    ini.Set(names::appName, " " + s.settingsPath + " " + stampTime);
    ini.Set("LastBackup", s.lastBackup);
    ini.Set("backupNum", s.backupNum);
    ini.Set("clipIndexFile", s.clipIndexFile);
    ini.Set("clipDatabase", s.clipDatabase);
    ini.Set("clipDatFile", s.clipDatFile);
    ini.Set("VistaConverted", s.vistaConverted);
    ini.Set("StartWithWindows", s.startWithWindows);
    ini.Set("Version", s.version);
    ini.Set("winColor", std::to_string(s.winColor));
    ini.Set("showWin", std::to_string(s.showWin));
    ini.Set("Minimized", s.minimized);
    ini.Set("SupressDuplicates", s.supressDuplicates);
    ini.Set("SaveImages", s.saveImages);
    ini.Set("UsePNG", YesNo(s.usePng));
    ini.Set("winPosX", std::to_string(s.winPosX));
    ini.Set("winPosY", std::to_string(s.winPosY));
    ini.Set("SaveHTML", YesNo(s.saveHtml));
    ini.Set("DisplayTooltips", YesNo(s.displayTooltips));
    ini.Set("ListPaste", YesNo(s.listPaste));
    ini.Set("TopList", YesNo(s.topList));
    ini.Set("ReverseCase", YesNo(s.reverseCase));
    // Earlier versions spelt the key differently for each value; readers ignore the case.
    ini.Set(s.soundYes ? "soundYes" : "SoundYes", YesNo(s.soundYes));
    ini.Set("clipsConverted", s.clipsConverted);
    ini.Set("ToolTipBG", std::to_string(s.toolTipBg));
    ini.Set("Editor", s.editor);
    ini.Set("omitFrom", s.omitFrom);
    ini.Set("SyncthingConfig", s.syncthingConfig);
    for (const auto& [setName, folder] : s.syncFolders) ini.Set(SyncFolderKeyOf(setName), folder);
    return ini;
}

}  // namespace

LoadOutcome LoadSettings(Settings& settings, const SettingsLocation& where, Dialogs& dialogs) {
    const Settings defaults;
    LoadOutcome outcome;
    IniFile ini;
    settings.settingsPath = LocateSettingsFile(ini, where, settings.newInstallation);
    settings.settingsFolder = FolderOf(settings.settingsPath);

    settings.clipIndexFile = ini.Get("clipIndexFile", defaults.clipIndexFile);
    settings.clipDatFile = ini.Get("clipDatFile", defaults.clipDatFile);
    settings.activeClipSet = ini.Get("ActiveClipSet", names::mainSet);
    settings.clipDatabase = ini.Get("clipDatabase", defaults.clipDatabase);
    settings.databasePath =
        settings.clipDatFile.empty() ? settings.clipDatabase : settings.clipDatFile;
    if (settings.databasePath.empty())
        settings.databasePath = settings.settingsFolder + kDatabaseFileName;

    settings.winColor = ParseDecimalInteger(ini.Get("winColor", std::to_string(defaults.winColor)));
    settings.lastBackup = ini.Get("LastBackup", defaults.lastBackup);
    settings.backupNum = ini.Get("backupNum", defaults.backupNum);

    settings.minimized = ini.Get("Minimized", defaults.minimized);
    settings.startWithWindows = ini.Get("StartWithWindows", defaults.startWithWindows);
    settings.savedStartWithWindows = settings.startWithWindows;
    settings.vistaConverted = ini.Get("VistaConverted", defaults.vistaConverted);
    settings.clipsConverted = ini.Get("clipsConverted", defaults.clipsConverted);
    settings.supressDuplicates = ini.Get("SupressDuplicates", defaults.supressDuplicates);
    settings.saveImages = ini.Get("SaveImages", defaults.saveImages);
    settings.usePng = ReadFlag(ini, "UsePNG", defaults.usePng);

    settings.winPosX = ParseRoundedDecimal(ini.Get("winPosX", std::to_string(defaults.winPosX)));
    settings.winPosY = ParseRoundedDecimal(ini.Get("winPosY", std::to_string(defaults.winPosY)));
    settings.showWin = ParseDecimalInteger(ini.Get("showWin", std::to_string(defaults.showWin)));

    settings.version = ini.Get("Version", defaults.version);
    // Byte order on purpose: "1.5" and "10" came from version 1, "2.0" and "2.9.0" did not.
    if (settings.version < kVersionTwo) {
        dialogs.ShowMessage(names::appTitleWithMark, kVersionTwoMessage);
        outcome.databaseIsNew = true;
        settings.activeClipSet = names::mainSet;
    }
    if (settings.newInstallation) {
        outcome.databaseIsNew = true;
        settings.activeClipSet = names::mainSet;
    }

    settings.saveHtml = ReadFlag(ini, "SaveHTML", defaults.saveHtml);
    settings.displayTooltips = ReadFlag(ini, "DisplayTooltips", defaults.displayTooltips);
    settings.listPaste = ReadFlag(ini, "ListPaste", defaults.listPaste);
    settings.topList = ReadFlag(ini, "TopList", defaults.topList);
    settings.reverseCase = ReadFlag(ini, "ReverseCase", defaults.reverseCase);
    settings.soundYes = ReadFlag(ini, "soundYes", defaults.soundYes);
    settings.pictureExtension = settings.usePng ? ".png" : ".jpg";
    settings.editor = ini.Get("Editor", defaults.editor);
    settings.omitFrom = ini.Get("omitFrom", defaults.omitFrom);
    settings.toolTipBg =
        ParseDecimalInteger(ini.Get("ToolTipBG", std::to_string(defaults.toolTipBg)));
    settings.syncthingConfig = ini.Get("SyncthingConfig", defaults.syncthingConfig);
    settings.syncFolders.clear();
    for (const auto& [key, folder] : ini.EntriesStartingWith(SyncFolderKeyPrefix()))
        if (!folder.empty()) settings.syncFolders[SetNameOfSyncFolderKey(key)] = folder;
    return outcome;
}

void SaveSettings(Settings& settings, const SaveInputs& inputs, Autostart& autostart) {
    Settings updated = ApplySave(settings, inputs);
    // When the file cannot be written nothing else happens either, so the next save that works
    // still sees every change (and still creates a due autostart entry).
    if (!ComposeSettingsFile(updated, inputs.stampTime).Save(updated.settingsPath)) return;

    if (updated.startWithWindows != updated.savedStartWithWindows) {
        // Updated even when the entry cannot be made: the attempt waits for the next switch-on.
        updated.savedStartWithWindows = updated.startWithWindows;
        if (updated.IsOn(updated.startWithWindows)) autostart.CreateEntry(inputs.autostartEntry);
    }
    settings = updated;
    QFile::remove(ToQt(inputs.userDataFolder + kPictureWorkFileName));
}

std::string RenderSettingsFile(const Settings& settings, const SaveInputs& inputs) {
    return ComposeSettingsFile(ApplySave(settings, inputs), inputs.stampTime).Text();
}

}  // namespace tessaro
