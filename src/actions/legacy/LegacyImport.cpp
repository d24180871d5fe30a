#include "actions/legacy/LegacyImport.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <new>
#include <string_view>
#include <vector>

#include "actions/legacy/LegacyClips.h"
#include "base/FixedNames.h"
#include "base/Palette.h"
#include "context/App.h"
#include "rtf/CodePages.h"
#include "ui/controls/MainControls.h"
#include "ui/controls/StatusLine.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/SetListing.h"
#include "ui/menus/TrayMenu.h"
#include "ui/window/ProgressMarks.h"
#include "ui/window/WindowRefresh.h"

namespace tessaro {
namespace {

constexpr char kBlobDatabase[] = "clip.db";
constexpr char kOldMainSet[] = "clips";
constexpr char kSetExtension[] = ".dbt";
constexpr int kRecordsPerMark = 4;

void Tell(App& app, const std::string& text) {
    app.platform.dialogs.ShowMessage(names::appName, text);
}

// The blob database beside the chosen set file, else the one in the user data folder.
bool OpenBlobs(App& app, const std::string& setPath, LegacyBlobs& blobs) {
    const QString beside = QFileInfo(QString::fromStdString(setPath)).dir().filePath(kBlobDatabase);
    return blobs.Open(beside.toStdString()) || blobs.Open(app.state.userDataFolder + kBlobDatabase);
}

// The set's name from the file's name: without ".dbt", or whole (after saying so) when the file
// has another extension. Empty when there is no name.
std::string SetNameOf(App& app, const std::string& path) {
    std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    if (name.empty()) {
        Tell(app, "No File selected to convert. Please select a dbt file and Retry.");
        ShowViewerTab(app, kSetsTab);
        return name;
    }
    const std::string extension = kSetExtension;
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        name.erase(name.size() - extension.size());
    else
        Tell(app,
             "Information: This doesn't appear to be a valid .dbt file, please select another");
    return name;
}

// Opens the set's transaction with its `Sets` row. The older format's main set "clips" may go
// once into an existing set of that name, while "clipsConverted" says it never has.
int PrepareLegacySet(App& app, const std::string& name, LegacySetWriter& writer) {
    const bool joinExisting = name == kOldMainSet && app.settings.clipsConverted == "N";
    switch (writer.Begin(name, joinExisting)) {
        case LegacySetWriter::Start::Begun:
            return 1;
        case LegacySetWriter::Start::NameTaken:
            app.platform.dialogs.ShowMessage("Name Error",
                                             "Sorry, but " + name + " could not be added");
            return 0;
        case LegacySetWriter::Start::Refused:
            break;
    }
    Tell(app, "Sorry, but " + name + " could not be added: " + writer.Reason());
    return 0;
}

// The set file's bytes; false when it cannot be read, also when it is too large to hold (a set
// file is a few megabytes; anything may have been chosen).
bool ReadSetFile(const std::string& path, QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return file.error() == QFileDevice::NoError;
}

// Every record into the open transaction. The event loop is not run meanwhile: a capture
// handled inside the transaction would be lost with a rollback. The marks are painted directly.
bool WriteRecords(App& app, const LegacySetFile& file, LegacyBlobs& blobs,
                  LegacySetWriter& writer) {
    ShowViewerTab(app, kTextTab);
    ProgressMarks marks(app, kRecordsPerMark, QColor(0, 255, 0), palette::colourBlack, "Importing");
    CodePageDecoder ansi;
    for (const LegacyRecord& record : file.records) {
        marks.Step();
        LegacyClipOutcome made = MakeLegacyClip(record, blobs, ansi);
        if (made.blobFailed) ShowActionFailed(app);
        if (!writer.Add(made.clip)) return false;
    }
    return true;
}

void OpenImportedSet(App& app, const std::string& name) {
    app.state.activeSet = name;
    if (app.state.targetOpen == 1 && app.state.targetSet == name) CloseTarget(app);
    app.capture.loopKey.clear();
    app.repository.LoadActiveSet();
    ListSets(app);
    RefreshSetButtons(app);
    RefreshIndicators(app);
    RebuildTrayMenu(app);
    ShowStatusText(app, "Action Complete", palette::colourBlue, palette::colourWhite);
    SaveSettingsNow(app);
}

}  // namespace

void ImportLegacySets(App& app) {
    const std::vector<std::string> files = app.platform.dialogs.ChooseFilesToOpen(
        std::string(names::appName) + " Conversion: - Please select set(s) to convert",
        "dbt file|*.dbt", app.state.userDataFolder);
    for (const std::string& file : files) ImportLegacySet(app, file);
}

int ImportLegacySet(App& app, const std::string& path) {
    LegacyBlobs blobs;
    if (!OpenBlobs(app, path, blobs)) {
        Tell(app, "No existing database for conversion. clip.db. Can not continue. ");
        return 0;
    }
    const std::string name = SetNameOf(app, path);
    if (name.empty()) return 0;
    // Read before the transaction opens: a message box runs the event loop, and a capture
    // handled meanwhile must not land in a transaction that is then rolled back.
    QByteArray bytes;
    const bool readable = ReadSetFile(path, bytes);
    const LegacySetFile file = ReadLegacySetFile(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    bytes.clear();
    // A file cut short is not trusted in part: nothing of it is imported.
    if (!readable || !file.whole) {
        Tell(app, "Invalid set dbt specified. " + name);
        return 0;
    }
    // Every refusal below has ended the transaction before its box is shown.
    LegacySetWriter writer(app.sql, app.state.database);
    if (PrepareLegacySet(app, name, writer) == 0) return 0;
    if (!WriteRecords(app, file, blobs, writer) || !writer.Commit()) {
        Tell(app, "Unable to finalize Database transaction: " + writer.Reason() + ".\r\nThe set " +
                      name + " was not imported.");
        ShowActionFailed(app);
        return 0;
    }
    if (name == kOldMainSet) app.settings.clipsConverted = "Y";
    OpenImportedSet(app, name);
    return 1;
}

}  // namespace tessaro
