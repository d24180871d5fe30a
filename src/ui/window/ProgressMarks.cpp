/*
 * Counts steps in the app state and, past the limit, adds a mark and starts counting again; a mark
 * that falls due too soon after the last paint is kept but not painted.
 */
#include "ui/window/ProgressMarks.h"

#include <utility>

#include "context/App.h"
#include "ui/controls/StatusLine.h"

namespace tessaro {
namespace {

constexpr qint64 kPaintEveryMs = 40;

}  // namespace

ProgressMarks::ProgressMarks(App& app, int linesPerMark, const QColor& back, const QColor& fore,
                             std::string label)
    : app_(app), linesPerMark_(linesPerMark), back_(back), fore_(fore), label_(std::move(label)) {
    app_.state.progressStep = 0;
    sincePaint_.start();
    ShowStatusText(app_, label_ + app_.state.progressMarks, back_, fore_);
}

void ProgressMarks::Step() {
    AppState& state = app_.state;
    if (state.progressStep > linesPerMark_) {
        // A longer string with the same start compares greater, so "> > > " is cleared and becomes
        // "> ", while "> > " still grows to three.
        if (state.progressMarks > "> > ") state.progressMarks.clear();
        state.progressMarks += "> ";
        state.progressStep = 0;
        if (sincePaint_.elapsed() >= kPaintEveryMs) {
            ShowStatusText(app_, label_ + state.progressMarks, back_, fore_);
            sincePaint_.restart();
        }
    }
    ++state.progressStep;
}

}  // namespace tessaro
