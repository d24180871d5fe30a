// Figures for "Search Clips" over a large set: 100,000 clips of about 200 characters, a word that
// only the oldest clip (the last line) holds, and a word that no clip holds. Each run is the
// command as the window runs it (offscreen): "Search Clips", the word typed into the find dialog
// and "Find Next", until the clip is shown and selected (or "Cannot find" is told). Prints the
// time of each; never passes or fails.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchActiveSet.h"
#include "OffscreenApplication.h"
#include "app/lifecycle/Startup.h"
#include "context/App.h"
#include "support/TestHome.h"
#include "ui/controls/MainControls.h"
#include "ui/lists/ClipListView.h"
#include "ui/search/FindReplaceDialog.h"
#include "ui/window/HeldDialogs.h"

namespace tessaro {
namespace {

constexpr int kClips = 100000;

struct Search {
    const char* word;
    bool matchCase;
    bool wholeWord;
};

// "Search Clips" and "Find Next" for the word; the time in ms, or -1 when the result is not the
// one expected (the oldest clip selected with the word, or "Cannot find").
double TimedSearch(App& app, ScriptedDialogs& dialogs, const Search& search, bool held) {
    MainControls& controls = *ControlsOf(app);
    controls.clipList->ClearLineSelection();
    controls.clipList->SelectLine(0);
    dialogs.shown.clear();
    QElapsedTimer timer;
    timer.start();
    RunCommand(app, Command::SearchAllClips);
    auto* dialog = qobject_cast<FindReplaceDialog*>(FindDialogOf(app));
    if (dialog == nullptr) return -1;
    dialog->findChild<QLineEdit*>(QStringLiteral("findWhat"))->setText(search.word);
    dialog->findChild<QCheckBox*>(QStringLiteral("matchCase"))->setChecked(search.matchCase);
    dialog->findChild<QCheckBox*>(QStringLiteral("wholeWord"))->setChecked(search.wholeWord);
    dialog->findChild<QPushButton*>(QStringLiteral("findNext"))->click();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    dialog->close();
    const bool found = controls.clipList->CurrentLine() == kClips - 1 &&
                       controls.textEditor->textCursor().selectedText() == search.word;
    const bool told = dialogs.shown.size() == 1 &&
                      dialogs.shown[0].text == std::string("Cannot find ") + search.word;
    return (held ? found : told) ? ms : -1;
}

}  // namespace
}  // namespace tessaro

int main(int argc, char** argv) {
    using namespace tessaro;
    bench::OffscreenApplication application(argc, argv);
    const int runs = bench::RunsAsked(argc, argv, 5);
    test::TestApp home;
    App& app = home.app;
    if (!StartUp(app)) return 1;
    FillActiveSet(app, kClips);
    app.sql.Execute(
        "UPDATE cTbl SET cText = cText || ' Quokka' WHERE cKey = (SELECT min(cKey) "
        "FROM cTbl)",
        test::WritingConnection(app));
    app.repository.LoadActiveSet();
    const std::pair<Search, bool> searches[] = {
        {{"Quokka", false, false}, true},
        {{"Quokka", true, true}, true},
        {{"wombat", false, false}, false},
        {{"wombat", true, true}, false},
    };
    for (const auto& [search, held] : searches) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            const double ms = TimedSearch(app, home.dialogs, search, held);
            if (ms < 0) {
                std::fprintf(stderr, "unexpected result for %s\n", search.word);
                return 1;
            }
            times.push_back(ms);
        }
        std::sort(times.begin(), times.end());
        std::printf(
            "Search Clips for a word %s of %d clips%s%s: median %.0f ms (min %.0f, max "
            "%.0f)\n",
            held ? "only in the oldest" : "in none", kClips, search.matchCase ? ", match case" : "",
            search.wholeWord ? ", whole word" : "", times[times.size() / 2], times.front(),
            times.back());
    }
    return 0;
}
