#include "actions/legacy/LegacyImport.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <new>
#include <string_view>
#include <vector>

#include "actions/clips/RowsOnLibrary.h"
#include "actions/legacy/LegacyClips.h"
#include "base/FixedNames.h"
#include "base/Palette.h"
#include "context/App.h"
#include "rtf/CodePages.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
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

// What the import's transaction came to.
struct ImportOutcome {
    LegacySetWriter::Start start = LegacySetWriter::Start::Refused;
    bool committed = false;
    int blobFailures = 0;
    std::string reason;  // the engine's words for a refusal
};

// The set's transaction with its `Sets` row and every record, on the library's thread. The
// older format's main set "clips" may go once into an existing set of that name, while
// "clipsConverted" says it never has.
MarkedJob ImportJob(const std::string& name, bool joinExisting, const LegacySetFile& file,
                    LegacyBlobs& blobs, ImportOutcome& outcome) {
    return
        [&, name, joinExisting](SqlLayer& sql, Connection database, const RowProgress& progress) {
            LegacySetWriter writer(sql, database);
            outcome.start = writer.Begin(name, joinExisting);
            if (outcome.start == LegacySetWriter::Start::Begun) {
                CodePageDecoder ansi;
                bool added = true;
                for (std::size_t record = 0; added && record < file.records.size(); ++record) {
                    progress();
                    LegacyClipOutcome made = MakeLegacyClip(file.records[record], blobs, ansi);
                    if (made.blobFailed) ++outcome.blobFailures;
                    added = writer.Add(made.clip);
                }
                outcome.committed = added && writer.Commit();
            }
            outcome.reason = writer.Reason();
            return std::string();
        };
}

// Writes the set through the library while the status line's marks follow the records: the
// window goes on painting, and a copy made meanwhile is written after the set, never inside its
// transaction (a rollback would take it along). Every refusal has ended the transaction before
// its box is shown.
bool WriteSet(App& app, const std::string& name, const LegacySetFile& file, LegacyBlobs& blobs) {
    ShowViewerTab(app, kTextTab);
    ProgressMarks marks(app, kRecordsPerMark, QColor(0, 255, 0), palette::colourBlack, "Importing");
    ImportOutcome outcome;
    const bool joinExisting = name == kOldMainSet && app.settings.clipsConverted == "N";
    const std::string unopened =
        RunOnLibraryWithMarks(app, &marks, ImportJob(name, joinExisting, file, blobs, outcome));
    if (!unopened.empty()) outcome.reason = unopened;
    for (int failure = 0; failure < outcome.blobFailures; ++failure) ShowActionFailed(app);
    if (outcome.start == LegacySetWriter::Start::NameTaken) {
        app.platform.dialogs.ShowMessage("Name Error",
                                         "Sorry, but " + name + " could not be added");
        return false;
    }
    if (outcome.start != LegacySetWriter::Start::Begun) {
        Tell(app, "Sorry, but " + name + " could not be added: " + outcome.reason);
        return false;
    }
    if (!outcome.committed) {
        Tell(app, "Unable to finalize Database transaction: " + outcome.reason + ".\r\nThe set " +
                      name + " was not imported.");
        ShowActionFailed(app);
        return false;
    }
    return true;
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
    // The whole file is read and checked before anything of it is written.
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
    if (!WriteSet(app, name, file, blobs)) return 0;
    if (name == kOldMainSet) app.settings.clipsConverted = "Y";
    OpenImportedSet(app, name);
    return 1;
}

}  // namespace tessaro
