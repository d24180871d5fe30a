#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <map>
#include <string>
#include <vector>

#include "settings/SettingsStore.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

using test::FileExists;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Appears in the file after the settings path, on the Tessaro line. It is fixed so that whole
// files can be compared.
constexpr char kStamp[] = "2024/05/06 10:11:12";
constexpr char kVersionTwoTitle[] = "Tessaro\u2122";
constexpr char kVersionTwoText[] =
    "This appears to be the first time you've run Tessaro V2. \r\n"
    "To convert your old clip sets, please follow the instructions in our 'Help' panel.";

// False for a missing path as well as for a file.
bool IsFolder(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isDir();
}

// The file a save writes for a record that holds nothing but defaults.
std::string DefaultFileText(const std::string& settingsPath, const std::string& databasePath) {
    // Compared as a whole, so key order, spelling, the two spaces after "Tessaro =" and the CRLF
    // line ends all count. clipDatabase holds a bare file name, while clipDatFile carries the full
    // path that the next load uses.
    return "ActiveClipSet = qv_clips\r\n"
           "Tessaro =  " +
           settingsPath + " " + kStamp +
           "\r\n"
           "LastBackup = Never\r\n"
           "backupNum = \r\n"
           "clipIndexFile = clips.dbt\r\n"
           "clipDatabase = qvclips.db\r\n"
           "clipDatFile = " +
           databasePath +
           "\r\n"
           "VistaConverted = Y\r\n"
           "StartWithWindows = N\r\n"
           "Version = 2.9.0\r\n"
           "winColor = 16762983\r\n"
           "showWin = 0\r\n"
           "Minimized = \r\n"
           "SupressDuplicates = Y\r\n"
           "SaveImages = Y\r\n"
           "UsePNG = N\r\n"
           "winPosX = 50\r\n"
           "winPosY = 50\r\n"
           "SaveHTML = N\r\n"
           "DisplayTooltips = Y\r\n"
           "ListPaste = N\r\n"
           "TopList = N\r\n"
           "ReverseCase = N\r\n"
           "SoundYes = N\r\n"
           "clipsConverted = N\r\n"
           "ToolTipBG = 16776960\r\n"
           "Editor = write\r\n"
           "omitFrom = \r\n"
           "SyncthingConfig = \r\n";
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    // The folder names end in a slash, so file names are appended directly.
    std::string ProgramIni() const { return where.programFolder + "tessaro.ini"; }
    std::string UserIni() const { return where.userDataFolder + "tessaro.ini"; }
    std::string PictureWorkFile() const { return where.userDataFolder + "tessaroimage.jpg"; }

    LoadOutcome Load() { return LoadSettings(settings, where, dialogs); }

    // What the program hands over when it saves with the window at rest and no backup made.
    SaveInputs Inputs() const {
        SaveInputs inputs;
        // Taken from the record at the time of the call, so a save keeps the set that was loaded
        // unless a test changes it.
        inputs.activeSet = settings.activeClipSet;
        // Its date part becomes LastBackup when a backup succeeded; the stamp below has its own
        // format and goes to the Tessaro line.
        inputs.timestampText = "2024-05-06  10:11:12";
        inputs.stampTime = kStamp;
        inputs.userDataFolder = where.userDataFolder;
        // With false, the window coordinates are ignored and the record's position is written.
        inputs.windowInNormalState = false;
        // The first field is the target and the last the icon, as the autostart test checks.
        inputs.autostartEntry = {"/opt/tessaro/tessaro", "", "Tessaro", "",
                                 "/opt/tessaro/tessaro.png"};
        return inputs;
    }
    void Save() { SaveSettings(settings, Inputs(), autostart); }

    // Must stay above the locations: members are initialised in the order they are declared, and
    // those below build their paths from this one.
    TempFolder root;
    // In order: the program folder, the user's data folder, and the vendor folder that contains
    // it.
    SettingsLocation where{root.File("program/"), root.File("data/Orvanta/Tessaro/"),
                           root.File("data/Orvanta/")};
    ScriptedDialogs dialogs;
    FakeAutostart autostart;
    Settings settings;
};

TEST_F(SettingsStoreTest, FirstRunPreparesFoldersAndDatabaseButWritesNoSettingsUntilSaved) {
    // Neither folder holds a settings file, which is what makes this a new installation.
    const LoadOutcome outcome = Load();

    EXPECT_TRUE(IsFolder(where.vendorFolder));
    EXPECT_TRUE(IsFolder(where.userDataFolder));
    ASSERT_TRUE(FileExists(where.userDataFolder + "qvclips.db"));
    // The database file is created empty.
    EXPECT_EQ(ReadFile(where.userDataFolder + "qvclips.db"), "");
    // Everything the user copies goes in there: nobody else may read it, whatever the umask.
    EXPECT_EQ(QFileInfo(QString::fromStdString(where.userDataFolder + "qvclips.db")).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                   QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(outcome.databaseIsNew);
    EXPECT_TRUE(settings.newInstallation);
    EXPECT_EQ(settings.activeClipSet, "qv_clips");
    EXPECT_EQ(settings.settingsPath, UserIni());
    EXPECT_EQ(settings.settingsFolder, where.userDataFolder);
    EXPECT_EQ(settings.databasePath, where.userDataFolder + "qvclips.db");
    EXPECT_TRUE(dialogs.shown.empty());
    // Loading leaves no settings file, so a program that ends before its first save counts as a
    // new installation again next time.
    EXPECT_FALSE(FileExists(UserIni()));
    EXPECT_FALSE(FileExists(ProgramIni()));

    Save();
    // With no file found, the first save goes to the user's data folder and not to the program
    // folder.
    EXPECT_EQ(ReadFile(UserIni()), DefaultFileText(UserIni(), where.userDataFolder + "qvclips.db"));
    EXPECT_FALSE(FileExists(ProgramIni()));
}

TEST_F(SettingsStoreTest, FirstRunKeepsADatabaseThatIsAlreadyThere) {
    WriteFile(where.userDataFolder + "qvclips.db", "SQLite format 3");
    Load();
    // What counts is the missing settings file, not the database: the installation is new although
    // the database exists, and the database must not be emptied.
    EXPECT_TRUE(settings.newInstallation);
    EXPECT_EQ(ReadFile(where.userDataFolder + "qvclips.db"), "SQLite format 3");
}

TEST_F(SettingsStoreTest, MissingKeysTakeTheirDefaults) {
    // A file with nothing but a remark still counts as a settings file, so this is no first run
    // and the defaults come from missing keys.
    WriteFile(ProgramIni(), "; nothing set yet\r\n");
    const LoadOutcome outcome = Load();

    EXPECT_FALSE(outcome.databaseIsNew);
    EXPECT_FALSE(settings.newInstallation);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(settings.pictureExtension, ".jpg");
    EXPECT_FALSE(settings.StartMinimized());
    EXPECT_TRUE(settings.displayTooltips);
    EXPECT_FALSE(IsFolder(where.userDataFolder));  // not a new installation

    Save();
    // The default database path follows the settings file's folder: the program folder here, the
    // data folder on a first run.
    EXPECT_EQ(ReadFile(ProgramIni()),
              DefaultFileText(ProgramIni(), where.programFolder + "qvclips.db"));
}

TEST_F(SettingsStoreTest, TheFirstSettingsFileThatOpensWinsAndLaterSavesGoThere) {
    struct Case {
        // Each file stores its own relative name as the active set, so the value loaded tells
        // which file was read.
        std::vector<std::string> present;  // names relative to the temporary root
        std::string expected;
    };
    // Each case adds a file that ranks higher: tessaro.ini in the program folder comes first, then
    // Tessarotessaro.ini there, then the one in the data folder.
    const std::vector<Case> cases = {
        {{"data/Orvanta/Tessaro/tessaro.ini"}, "data/Orvanta/Tessaro/tessaro.ini"},
        {{"program/Tessarotessaro.ini", "data/Orvanta/Tessaro/tessaro.ini"},
         "program/Tessarotessaro.ini"},
        {{"program/tessaro.ini", "program/Tessarotessaro.ini", "data/Orvanta/Tessaro/tessaro.ini"},
         "program/tessaro.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A root for each case, so files of the case before cannot win.
        TempFolder home;
        SettingsLocation location{home.File("program/"), home.File("data/Orvanta/Tessaro/"),
                                  home.File("data/Orvanta/")};
        for (const std::string& name : c.present)
            WriteFile(home.File(name), "ActiveClipSet = " + name);

        Settings loaded;
        LoadSettings(loaded, location, dialogs);
        EXPECT_EQ(loaded.activeClipSet, c.expected);
        EXPECT_EQ(loaded.settingsPath, home.File(c.expected));
        // Everything up to and including the last slash: "program/tessaro.ini" gives "program/".
        EXPECT_EQ(loaded.settingsFolder,
                  home.File(c.expected.substr(0, c.expected.rfind('/') + 1)));

        SaveInputs inputs = Inputs();
        inputs.activeSet = "after save";
        SaveSettings(loaded, inputs, autostart);
        for (const std::string& name : c.present) {
            // ActiveClipSet is the first key written, so a saved file starts with it. Files that
            // lost must still hold their old text.
            const bool saved =
                ReadFile(home.File(name)).find("ActiveClipSet = after save\r\n") == 0;
            EXPECT_EQ(saved, name == c.expected) << name;
        }
    }
}

TEST_F(SettingsStoreTest, SaveWritesEveryKeyInItsOrderAndDropsUnknownKeys) {
    // Keys come in another order than the save uses, with odd case, tabs, a remark, a section
    // header and one unknown key. The Editor text is split in two because a hex escape takes every
    // hex digit after it, and the d of "diteur" would be read as part of the letter before.
    WriteFile(ProgramIni(),
              "; written by hand\r\n"
              "[Tessaro]\r\n"
              "ACTIVECLIPSET = work\r\n"
              "clipIndexFile=old.dbt\r\n"
              "\tclipDatFile\t=\t/srv/clips/work.db  \r\n"
              "clipDatabase = /srv/other.db\r\n"
              "winColor = 255\r\n"
              "LastBackup = 2024-01-02\r\n"
              "backupNum = 3\r\n"
              "Minimized = Y\r\n"
              "StartWithWindows = N\r\n"
              "VistaConverted = N\r\n"
              "clipsConverted = Y\r\n"
              "SupressDuplicates = N\r\n"
              "SaveImages = N\r\n"
              "UsePNG = Y\r\n"
              "winPosX = 120.6\r\n"
              "winPosY = 80\r\n"
              "showWin = 196673\r\n"
              "Version = 2.9.0\r\n"
              "SaveHTML = Y\r\n"
              "DisplayTooltips = N\r\n"
              "ListPaste = Y\r\n"
              "TopList = Y\r\n"
              "ReverseCase = Y\r\n"
              "SOUNDYES = Y\r\n"
              "Editor = /opt/\xC3\xA9"
              "diteur/bin --new-window\r\n"
              "omitFrom = /usr/bin/keepassxc\r\n"
              "ToolTipBG = 65280\r\n"
              "blobkey = x=1\r\n"
              "Tessaro =  /old/place 2001/01/01 00:00:00\r\n");
    Load();
    // Turns LastBackup from 2024-01-02 into the date of the inputs, 2024-05-06; backupNum stays 3.
    settings.backupSucceeded = true;
    SaveInputs inputs = Inputs();
    // The window's 300 and 200 therefore replace the 120.6 and 80 read from the file.
    inputs.windowInNormalState = true;
    inputs.windowLeft = 300;
    inputs.windowTop = 200;
    SaveSettings(settings, inputs, autostart);

    // Not everything read is written back: clipDatabase returns to qvclips.db, VistaConverted to
    // Y, and blobkey, the remark and the header vanish. The sound key is expected as soundYes with
    // Y here but as SoundYes with N in the default text; keys are looked up without regard to
    // case, so both read back.
    EXPECT_EQ(ReadFile(ProgramIni()),
              "ActiveClipSet = work\r\n"
              "Tessaro =  " +
                  ProgramIni() +
                  " 2024/05/06 10:11:12\r\n"
                  "LastBackup = 2024-05-06\r\n"
                  "backupNum = 3\r\n"
                  "clipIndexFile = old.dbt\r\n"
                  "clipDatabase = qvclips.db\r\n"
                  "clipDatFile = /srv/clips/work.db\r\n"
                  "VistaConverted = Y\r\n"
                  "StartWithWindows = N\r\n"
                  "Version = 2.9.0\r\n"
                  "winColor = 255\r\n"
                  "showWin = 196673\r\n"
                  "Minimized = Y\r\n"
                  "SupressDuplicates = N\r\n"
                  "SaveImages = N\r\n"
                  "UsePNG = Y\r\n"
                  "winPosX = 300\r\n"
                  "winPosY = 200\r\n"
                  "SaveHTML = Y\r\n"
                  "DisplayTooltips = N\r\n"
                  "ListPaste = Y\r\n"
                  "TopList = Y\r\n"
                  "ReverseCase = Y\r\n"
                  "soundYes = Y\r\n"
                  "clipsConverted = Y\r\n"
                  "ToolTipBG = 65280\r\n"
                  "Editor = /opt/\xC3\xA9"
                  "diteur/bin --new-window\r\n"
                  "omitFrom = /usr/bin/keepassxc\r\n"
                  "SyncthingConfig = \r\n");
}

TEST_F(SettingsStoreTest, ValuesReadFromTheFile) {
    using Reader = std::string (*)(const Settings&);
    // Readers turn a field into text, so that one table can check flags, numbers and strings. They
    // capture nothing, which lets them convert to plain function pointers.
    const Reader minimized = [](const Settings& s) {
        return std::string(s.StartMinimized() ? "on" : "off");
    };
    // Shows the flag and the extension together, since the two must change as a pair.
    const Reader png = [](const Settings& s) {
        return std::string(s.usePng ? "on " : "off ") + s.pictureExtension;
    };
    const Reader html = [](const Settings& s) { return std::string(s.saveHtml ? "on" : "off"); };
    const Reader tooltips = [](const Settings& s) {
        return std::string(s.displayTooltips ? "on" : "off");
    };
    const Reader sound = [](const Settings& s) { return std::string(s.soundYes ? "on" : "off"); };
    // Numbers are rounded with halves away from zero, 12.5 to 13 and -3.5 to -4, and a value too
    // large stops at 2147483647.
    const Reader x = [](const Settings& s) { return std::to_string(s.winPosX); };
    // Reading stops at the first character that does not fit: "7.4px" gives 7 and "left" gives 0.
    // In the same way "0xFF" gives 0 for a colour.
    const Reader y = [](const Settings& s) { return std::to_string(s.winPosY); };
    const Reader hotkey = [](const Settings& s) { return std::to_string(s.showWin); };
    const Reader colour = [](const Settings& s) { return std::to_string(s.winColor); };
    const Reader chooserColour = [](const Settings& s) { return std::to_string(s.toolTipBg); };
    const Reader editor = [](const Settings& s) { return s.editor; };
    const Reader omitFrom = [](const Settings& s) { return s.omitFrom; };
    const Reader activeSet = [](const Settings& s) { return s.activeClipSet; };
    struct Case {
        const char* file;
        Reader read;
        const char* expected;
    };
    // A flag is on for a capital Y alone; "y", "yes" and an empty value are off. The value starts
    // after the first equals sign, so "/opt/a=b" stays whole, and blanks and tabs around it are
    // dropped. Section headers do not limit a key, a UTF-8 byte order mark is skipped, and of two
    // equal keys the first wins.
    const Case cases[] = {
        {"Minimized = Y", minimized, "on"},
        {"Minimized = N", minimized, "off"},
        {"Minimized = yes", minimized, "off"},
        {"Minimized = ", minimized, "off"},
        {"UsePNG = y", png, "off .jpg"},
        {"UsePNG = Y", png, "on .png"},
        {"SaveHTML = Yes", html, "off"},
        {"DisplayTooltips = n", tooltips, "off"},
        {"soundyes = Y", sound, "on"},
        {"winPosX = 12.5", x, "13"},
        {"winPosX = -3.5", x, "-4"},
        {"winPosX = 99999999999", x, "2147483647"},
        {"winPosY = 7.4px", y, "7"},
        {"winPosY = left", y, "0"},
        {"showWin = 327745", hotkey, "327745"},
        {"showWin = abc", hotkey, "0"},
        {"winColor = red", colour, "0"},
        {"winColor = 0xFF", colour, "0"},
        {"ToolTipBG = 65280", chooserColour, "65280"},
        {"  Editor\t=\tkate  \r\n", editor, "kate"},
        {"Editor = kate\nomitFrom = vi\n", editor, "kate"},
        {"omitFrom = /opt/a=b", omitFrom, "/opt/a=b"},
        {"; Editor = kate", editor, "write"},
        {"[Other]\r\nEditor = kate", editor, "kate"},
        {"\xEF\xBB\xBF"
         "Editor = caf\xC3\xA9",
         editor, "caf\xC3\xA9"},
        {"ActiveClipSet = first\r\nactiveclipset = second", activeSet, "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(ProgramIni(), c.file);
        // A fresh record, so a value from the case before cannot pass for one that was read.
        settings = Settings();
        Load();
        EXPECT_EQ(c.read(settings), c.expected);
    }
}

TEST_F(SettingsStoreTest, EachSynchronisedSetKeepsItsFolderThroughASaveAndTheNextStart) {
    // Names that differ only in case, that hold the key's own separators, a percent sign or
    // letters beyond ASCII must each come back as the very set they were written for.
    const std::map<std::string, std::string> folders = {
        {"shared", "/home/jo/Sync/shared"},
        {"Shared", "/home/jo/Sync/Shared set"},
        {"a = b; [c]", "/home/jo/Sync/odd"},
        {"100% \xC3\xA9t\xC3\xA9", "/home/jo/Sync/summer"},
    };
    WriteFile(ProgramIni(), "ActiveClipSet = shared\r\nSyncthingConfig = /opt/st/config.xml\r\n");
    Load();
    // The file has no SyncFolder key yet, so the map starts empty.
    EXPECT_TRUE(settings.syncFolders.empty());
    EXPECT_EQ(settings.syncthingConfig, "/opt/st/config.xml");

    settings.syncFolders = folders;
    Save();
    Settings reloaded;
    // Comparing the whole map catches two names that merge into one, such as "shared" and
    // "Shared", as well as names that come back altered.
    LoadSettings(reloaded, where, dialogs);
    EXPECT_EQ(reloaded.syncFolders, folders);
    EXPECT_EQ(reloaded.syncthingConfig, "/opt/st/config.xml");
    // Pins the written form for a plain name. For the odd names the test checks just that they
    // survive the round trip.
    EXPECT_NE(ReadFile(ProgramIni()).find("SyncFolder.shared = /home/jo/Sync/shared\r\n"),
              std::string::npos);

    // A set no longer synchronised leaves no key behind, and a key emptied by hand is no folder.
    reloaded.syncFolders.erase("Shared");
    // The save rewrites the file from the map, which is what drops the key of the erased set.
    SaveSettings(reloaded, Inputs(), autostart);
    // Appended after the save, since a save would not write a set without a folder in the map.
    WriteFile(ProgramIni(), ReadFile(ProgramIni()) + "SyncFolder.gone = \r\n");
    Settings third;
    LoadSettings(third, where, dialogs);
    std::map<std::string, std::string> expected = folders;
    expected.erase("Shared");
    EXPECT_EQ(third.syncFolders, expected);
}

TEST_F(SettingsStoreTest, DatabasePathComesFromTheSettings) {
    struct Case {
        const char* file;
        std::string expected;
    };
    // clipDatFile wins, then clipDatabase, and if both are empty the database is qvclips.db in the
    // program folder.
    const Case cases[] = {
        {"clipDatFile = /a/dat.db\r\nclipDatabase = /b/base.db", "/a/dat.db"},
        {"clipDatFile = \r\nclipDatabase = /b/base.db", "/b/base.db"},
        {"clipDatFile = \r\nclipDatabase = ", where.programFolder + "qvclips.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(ProgramIni(), c.file);
        // The record is not reset between cases, so a load must replace the path left by the one
        // before.
        Load();
        EXPECT_EQ(settings.databasePath, c.expected);
    }
}

TEST_F(SettingsStoreTest, OnlyAVersionOneFileShowsTheUpgradeMessage) {
    struct Case {
        const char* versionLine;
        bool upgrade;
    };
    // Version 10 counts as well as 1.5, so the rule is not "less than 2"; both begin with a 1. A
    // file without a Version line shows no message.
    const Case cases[] = {
        {"Version = 1.5\r\n", true},  {"Version = 10\r\n", true},     {"Version = 2.0\r\n", false},
        {"Version = 2.1\r\n", false}, {"Version = 2.9.0\r\n", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.versionLine);
        WriteFile(ProgramIni(), std::string("ActiveClipSet = work\r\n") + c.versionLine);
        // New for each case, so the number of dialogs shown starts at zero.
        ScriptedDialogs boxes;
        const LoadOutcome outcome = LoadSettings(settings, where, boxes);

        EXPECT_EQ(outcome.databaseIsNew, c.upgrade);
        // On an upgrade the set named in the file is given up: "work" becomes "qv_clips".
        EXPECT_EQ(settings.activeClipSet, c.upgrade ? "qv_clips" : "work");
        // Stops the test on a wrong count, as the lines below index the first dialog.
        ASSERT_EQ(boxes.shown.size(), c.upgrade ? 1u : 0u);
        if (c.upgrade) {
            EXPECT_EQ(boxes.shown[0].kind, "message");
            EXPECT_EQ(boxes.shown[0].title, kVersionTwoTitle);
            EXPECT_EQ(boxes.shown[0].text, kVersionTwoText);
        }
    }
}

TEST_F(SettingsStoreTest, UpgradeMessageAppearsOnlyUntilTheNextSave) {
    WriteFile(ProgramIni(), "Version = 1.5\r\n");
    Load();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    Save();
    // The line breaks on both sides make this match a whole line and not a part of another one.
    EXPECT_NE(ReadFile(ProgramIni()).find("\r\nVersion = 2.9.0\r\n"), std::string::npos);

    ScriptedDialogs later;
    Settings reloaded;
    // The save wrote 2.9.0 over 1.5, so the second load no longer sees an old file.
    EXPECT_FALSE(LoadSettings(reloaded, where, later).databaseIsNew);
    EXPECT_TRUE(later.shown.empty());
}

TEST_F(SettingsStoreTest, WindowPositionIsTakenOnlyFromAWindowInItsNormalState) {
    WriteFile(ProgramIni(), "winPosX = 10\r\nwinPosY = 20\r\n");
    Load();
    SaveInputs inputs = Inputs();
    // Set before the first save although the state is not normal, to show that the coordinates are
    // ignored and 10 and 20 are written again.
    inputs.windowLeft = 300;
    inputs.windowTop = 400;

    inputs.windowInNormalState = false;
    SaveSettings(settings, inputs, autostart);
    std::string text = ReadFile(ProgramIni());
    EXPECT_NE(text.find("\r\nwinPosX = 10\r\nwinPosY = 20\r\n"), std::string::npos) << text;

    inputs.windowInNormalState = true;
    SaveSettings(settings, inputs, autostart);
    text = ReadFile(ProgramIni());
    EXPECT_NE(text.find("\r\nwinPosX = 300\r\nwinPosY = 400\r\n"), std::string::npos) << text;

    inputs.windowInNormalState = false;  // minimised again: the last normal position stays
    // Far off the screen; if this were saved, the window would open out of sight next time.
    inputs.windowLeft = -32000;
    SaveSettings(settings, inputs, autostart);
    // The normal save before also stored 300 in the record, so this save can write it without
    // asking the window.
    EXPECT_EQ(settings.winPosX, 300);
    EXPECT_NE(ReadFile(ProgramIni()).find("\r\nwinPosX = 300\r\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, AutostartEntryIsCreatedOncePerSwitchOn) {
    WriteFile(ProgramIni(), "StartWithWindows = N\r\n");
    Load();

    // The save compares this with the value last saved. N to Y creates an entry, Y to Y does not,
    // and going back to N arms it again.
    settings.startWithWindows = "Y";
    Save();
    ASSERT_EQ(autostart.created.size(), 1u);
    EXPECT_EQ(autostart.created[0].target, "/opt/tessaro/tessaro");
    EXPECT_EQ(autostart.created[0].iconFile, "/opt/tessaro/tessaro.png");
    EXPECT_NE(ReadFile(ProgramIni()).find("\r\nStartWithWindows = Y\r\n"), std::string::npos);

    Save();
    EXPECT_EQ(autostart.created.size(), 1u);

    settings.startWithWindows = "N";
    Save();
    // Switching off adds no entry, so the count stays at one.
    EXPECT_EQ(autostart.created.size(), 1u);
    EXPECT_NE(ReadFile(ProgramIni()).find("\r\nStartWithWindows = N\r\n"), std::string::npos);

    // A failed attempt is not repeated until the option is switched off and on again.
    autostart.succeed = false;
    settings.startWithWindows = "Y";
    Save();
    Save();
    EXPECT_EQ(autostart.created.size(), 2u);
}

TEST_F(SettingsStoreTest, StartAtLogonReadFromTheFileCreatesNoEntry) {
    WriteFile(ProgramIni(), "StartWithWindows = Y\r\n");
    // A Y from the file counts as already saved, so the save sees no change from N to Y.
    Load();
    Save();
    EXPECT_TRUE(autostart.created.empty());
}

TEST_F(SettingsStoreTest, SaveRemovesThePictureWorkFile) {
    // Even an empty file is a settings file, so saves go to the program folder while the picture
    // lies in the data folder.
    WriteFile(ProgramIni(), "");
    Load();
    WriteFile(PictureWorkFile(), "jpeg");
    Save();
    EXPECT_FALSE(FileExists(PictureWorkFile()));

    // Emptied again so that the check below can tell that this save wrote the file although there
    // was no picture to remove.
    WriteFile(ProgramIni(), "");
    Save();  // nothing to remove this time
    EXPECT_FALSE(ReadFile(ProgramIni()).empty());
}

TEST_F(SettingsStoreTest, LineBreaksInAValueCannotAddKeys) {
    WriteFile(ProgramIni(), "clipDatFile = /a/dat.db\r\n");
    Load();
    // Written as it is, this would put a second clipDatFile line into the file.
    settings.omitFrom = "/usr/bin/x\r\nclipDatFile = /elsewhere.db";
    Save();

    Settings reloaded;
    LoadSettings(reloaded, where, dialogs);
    // clipDatFile is written before omitFrom and the first of two equal keys wins, so this check
    // would hold even with an added line. The next one is what shows that the break was replaced.
    EXPECT_EQ(reloaded.databasePath, "/a/dat.db");
    // Carriage return and line feed each become one space, hence the two spaces.
    EXPECT_EQ(reloaded.omitFrom, "/usr/bin/x  clipDatFile = /elsewhere.db");
}

TEST_F(SettingsStoreTest, SettingsFileThatCannotBeCreatedChangesNothing) {
    struct Case {
        const char* name;
        // Called after loading, with the path the save will use, so it is the save alone that
        // meets the obstacle.
        void (*block)(const std::string& settingsPath);
    };
    const Case cases[] = {
        {"a folder in its place",
         [](const std::string& path) {
             QDir().rmpath(QString::fromStdString(path));
             // The file has to go before a folder of the same name can be made.
             QFile::remove(QString::fromStdString(path));
             QDir().mkpath(QString::fromStdString(path));
         }},
        {"its folder is gone",
         [](const std::string& path) {
             // Takes away the program folder with everything in it; the data folder is separate
             // and stays.
             QDir(QString::fromStdString(path.substr(0, path.rfind('/')))).removeRecursively();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(ProgramIni(), "winPosX = 10\r\n");
        settings = Settings();
        Load();
        c.block(settings.settingsPath);
        WriteFile(PictureWorkFile(), "jpeg");
        const size_t entriesBefore = autostart.created.size();

        // This and the window inputs give the save something to change in each place checked
        // below: the autostart entry, the position and the picture.
        settings.startWithWindows = "Y";
        SaveInputs inputs = Inputs();
        inputs.windowInNormalState = true;
        inputs.windowLeft = 300;
        SaveSettings(settings, inputs, autostart);

        // False both for a missing file and for the folder put in its place.
        EXPECT_FALSE(QFileInfo(QString::fromStdString(ProgramIni())).isFile());
        EXPECT_TRUE(FileExists(PictureWorkFile()));
        EXPECT_EQ(autostart.created.size(), entriesBefore);
        EXPECT_EQ(settings.winPosX, 10);
        // Still N, so the next save that succeeds sees the switch to Y and creates the entry then.
        EXPECT_EQ(settings.savedStartWithWindows, "N");
        EXPECT_TRUE(dialogs.shown.empty());
        // The next case needs to write its settings file, which a folder of that name would
        // prevent.
        QDir(QString::fromStdString(where.programFolder)).removeRecursively();
    }
}

}  // namespace
}  // namespace tessaro
