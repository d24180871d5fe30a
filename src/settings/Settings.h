#pragma once

#include <map>
#include <string>

namespace tessaro {

// The settings record: one field per key of "tessaro.ini", plus the values derived from them.
// Flags hold the text read ("Y" means on); colours are Windows colour values (red in the low byte).
struct Settings {
    std::string clipIndexFile = "clips.dbt";
    std::string clipDatFile;
    std::string activeClipSet = "qv_clips";
    std::string clipDatabase;
    long long winColor = 16762983;
    std::string lastBackup = "Never";
    std::string backupNum;
    std::string minimized;
    std::string startWithWindows = "N";
    std::string vistaConverted = "N";
    std::string clipsConverted = "N";
    std::string supressDuplicates = "Y";
    std::string saveImages = "Y";
    bool usePng = false;
    int winPosX = 50;
    int winPosY = 50;
    long long showWin = 0;
    std::string version = "2.1";
    bool saveHtml = false;
    bool displayTooltips = true;
    bool listPaste = false;
    bool topList = false;
    bool reverseCase = false;
    bool soundYes = false;
    std::string editor = "write";
    std::string omitFrom;
    long long toolTipBg = 16776960;
    // Syncthing's config file, which tells where its REST API listens; empty: its standard places.
    std::string syncthingConfig;
    // The folder each synchronised set is kept in, by set name.
    std::map<std::string, std::string> syncFolders;

    // Derived values.
    std::string pictureExtension = ".jpg";  // ".png" when usePng
    std::string databasePath;
    std::string settingsPath;
    std::string settingsFolder;  // ends with "/"
    bool newInstallation = false;
    std::string savedStartWithWindows = "N";  // value last written to the file
    bool backupSucceeded = false;             // a backup succeeded during this run

    bool IsOn(const std::string& flag) const { return flag == "Y"; }
    // "Minimized" follows the rule of every flag: the options window writes "N" for an unticked
    // box until approval empties it, and a file saved in between must not start minimised.
    bool StartMinimized() const { return IsOn(minimized); }
};

}  // namespace tessaro
