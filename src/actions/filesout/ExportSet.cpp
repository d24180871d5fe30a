#include "actions/filesout/ExportSet.h"

#include <QDir>
#include <QSaveFile>
#include <optional>
#include <string>
#include <vector>

#include "actions/filesout/SaveFileQuestions.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "store/ClipTexts.h"
#include "ui/controls/StatusLine.h"
#include "ui/window/ProgressMarks.h"

namespace tessaro {
namespace {

constexpr char kCanceled[] = "No export location selected. The export was canceled.";
constexpr char kTextFilter[] = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
// Below this many clips the export is over before progress marks could be seen.
constexpr std::size_t kClipsWithoutProgress = 2000;
constexpr int kRowsPerMark = 5000;

std::string Heading(const App& app) {
    return app.state.timestampText + "  Contents of " + app.state.activeSet + "  = " +
           std::to_string(app.clips.entries.size()) + " items";
}

// The heading, then one block per clip from the newest (the last entry) to the oldest. A clip
// that could not be read gets its block with nothing under it.
std::string ExportText(const App& app, const std::vector<std::optional<std::string>>& texts) {
    const std::string rule(55, '-');
    const std::string& set = app.state.activeSet;
    std::string out = Heading(app);
    std::size_t bytes = out.size();
    for (const auto& text : texts) bytes += 140 + set.size() + (text ? text->size() : 0);
    out.reserve(bytes);
    for (std::size_t i = texts.size(); i-- > 0;) {
        out += "\r\n" + rule + "\r\n----------     " + set + "  Item " + std::to_string(i + 1) +
               "     ----------\r\n" + rule + "\r\n";
        if (texts[i]) out += *texts[i];
    }
    return out;
}

// The chosen path without a ".txt" ending (any letter case); folders keep their names.
std::string WithoutTxtEnding(const std::string& path) {
    const std::string name = FileNameOf(path);
    if (name.size() < 4) return path;
    const QString ending = QString::fromStdString(name.substr(name.size() - 4));
    if (ending.compare(QStringLiteral(".txt"), Qt::CaseInsensitive) != 0) return path;
    return path.substr(0, path.size() - 4);
}

bool WriteWhole(const std::string& path, const std::string& text) {
    // Written beside the old file and put in its place at the end: a failed write leaves an
    // existing file as it was.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

void ExportActiveSet(App& app) {
    const std::string folder = app.platform.paths.DocumentsFolder() + "Tessaro/";
    QDir().mkpath(QString::fromStdString(folder));
    const std::string chosen = AskSaveFile(app, folder + "*.txt", kTextFilter, "txt");
    Dialogs& dialogs = app.platform.dialogs;
    if (chosen.empty()) {
        dialogs.ShowMessage(names::appName, kCanceled);
        return;
    }
    const std::string path = WithoutTxtEnding(chosen) + ".txt";
    // A name with another ending (notes.csv) is written as notes.csv.txt, a file nobody was
    // asked about yet.
    if (path != chosen && QFile::exists(QString::fromStdString(path)) && !AskOverwrite(app, path)) {
        dialogs.ShowMessage(names::appName, kCanceled);
        return;
    }

    std::vector<std::string> keys;
    keys.reserve(app.clips.entries.size());
    for (const ClipListEntry& entry : app.clips.entries) keys.push_back(entry.key());
    std::optional<ProgressMarks> marks;
    if (keys.size() > kClipsWithoutProgress)
        marks.emplace(app, kRowsPerMark, palette::colourCyan, palette::colourBlack);
    const std::vector<std::optional<std::string>> texts =
        ReadClipTexts(app.state.database, app.state.activeSet, keys, [&marks] {
            if (marks) marks->Step();
        });
    if (!WriteWhole(path, ExportText(app, texts))) {
        dialogs.ShowMessage(names::appName, "Unable to create the output file");
        return;
    }
    for (const auto& text : texts)
        if (!text) {
            ShowActionFailed(app);
            return;
        }
    ShowStatusText(app, std::to_string(texts.size()) + " items", palette::colourCyan,
                   palette::colourBlack);
}

}  // namespace tessaro
