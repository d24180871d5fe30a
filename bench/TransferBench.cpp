// Figures for the commands that work on many selected clips: 10,000 of 100,000 clips of about
// 200 characters moved to a target set, then 10,000 of the rest moved to the trash set, through
// the command as the window runs it (offscreen), each as one contiguous block and spread over
// the list. Prints the time of each command (the window is busy for that long); never passes or
// fails.
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelection>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchActiveSet.h"
#include "OffscreenApplication.h"
#include "app/lifecycle/Startup.h"
#include "context/App.h"
#include "store/ClipSchema.h"
#include "support/TestHome.h"
#include "ui/controls/MainControls.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"

namespace tessaro {
namespace {

constexpr int kClips = 100000;
constexpr int kChosen = 10000;

// Selects `kChosen` lines: one block from the top, or spread evenly over the whole list (each
// line a selection range of its own, as Ctrl+clicks make them).
void SelectLines(MainControls& controls, bool spread) {
    QItemSelection selection;
    QAbstractItemModel& model = *controls.clipModel;
    if (!spread) {
        selection.select(model.index(0, 0), model.index(kChosen - 1, 1));
    } else {
        const int step = controls.clipModel->LineCount() / kChosen;
        for (int i = 0; i < kChosen; ++i)
            selection.select(model.index(i * step, 0), model.index(i * step, 1));
    }
    controls.clipList->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

double TimedCommand(App& app, Command command) {
    QElapsedTimer timer;
    timer.start();
    RunCommand(app, command);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace
}  // namespace tessaro

int main(int argc, char** argv) {
    using namespace tessaro;
    bench::OffscreenApplication application(argc, argv);
    const int runs = bench::RunsAsked(argc, argv, 3);
    for (bool spread : {false, true}) {
        std::vector<double> moves;
        std::vector<double> trashes;
        for (int run = 0; run < runs; ++run) {
            test::TestApp home;
            App& app = home.app;
            if (!StartUp(app)) return 1;
            InsertSetRow(app.sql, test::WritingConnection(app), "target");
            app.state.targetOpen = 1;
            app.state.targetSet = "target";
            FillActiveSet(app, kClips);
            MainControls& controls = *ControlsOf(app);
            SelectLines(controls, spread);
            moves.push_back(TimedCommand(app, Command::MoveToTarget));
            const int left = controls.clipModel->LineCount();
            SelectLines(controls, spread);
            trashes.push_back(TimedCommand(app, Command::DeleteClips));
            if (left != kClips - kChosen || controls.clipModel->LineCount() != left - kChosen) {
                std::fprintf(stderr, "unexpected line counts %d, %d\n", left,
                             controls.clipModel->LineCount());
                return 1;
            }
        }
        if (spread) {
            test::TestApp home;
            App& app = home.app;
            if (!StartUp(app)) return 1;
            FillActiveSet(app, kClips);
            const double numbering = TimedCommand(app, Command::AddSequenceNumbers);
            std::printf("Number the notes of %d clips: %.0f ms\n", kClips, numbering);
        }
        std::sort(moves.begin(), moves.end());
        std::sort(trashes.begin(), trashes.end());
        const char* shape = spread ? "spread over the list" : "one block";
        std::printf("Move %d of %d clips to a target (%s): median %.0f ms (min %.0f, max %.0f)\n",
                    kChosen, kClips, shape, moves[moves.size() / 2], moves.front(), moves.back());
        std::printf("Trash %d of %d clips (%s): median %.0f ms (min %.0f, max %.0f)\n", kChosen,
                    kClips - kChosen, shape, trashes[trashes.size() / 2], trashes.front(),
                    trashes.back());
    }
    return 0;
}
