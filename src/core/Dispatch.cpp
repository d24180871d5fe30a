#include "core/Dispatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include "core/App.h"
#include "core/ClipListView.h"
#include "core/ClipSelection.h"
#include "core/ExitRoutine.h"
#include "core/Guards.h"
#include "core/MainControls.h"
#include "core/StatusLine.h"
#include "core/WindowFront.h"

namespace tessaro {
namespace {

// A key meant for the text editor reaches it as if typed there.
bool PassKeyToEditor(App& app, Qt::Key key) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr || !controls->textEditor->hasFocus()) return false;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(controls->textEditor, &press);
    QApplication::sendEvent(controls->textEditor, &release);
    return true;
}

int CurrentLine(App& app) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? -1 : controls->clipList->CurrentLine();
}

void LineUp(App& app) {
    app.state.combineMode = 0;
    if (RequireClips(app) == 0 || PassKeyToEditor(app, Qt::Key_Up)) return;
    app.state.captureSuppressed = 1;
    const int line = CurrentLine(app);
    if (line > 0) {
        app.state.currentIndex = line - 1;
        ShowLineAt(app);
    }
    app.state.captureSuppressed = 0;
}

void LineDown(App& app) {
    app.state.combineMode = 0;
    const int line = CurrentLine(app);
    if (RequireClips(app) == 0 || line < 0 || PassKeyToEditor(app, Qt::Key_Down)) return;
    app.state.captureSuppressed = 1;
    if (line < ClipCount(app) - 1) {
        app.state.currentIndex = line + 1;
        ShowLineAt(app);
    }
    app.state.captureSuppressed = 0;
}

void DeleteKey(App& app) {
    app.state.combineMode = 0;
    if (PassKeyToEditor(app, Qt::Key_Delete)) return;
    app.state.currentIndex = CurrentLine(app);
    // Moving the selected clips to the trash set (StartTransfer) comes with the clip commands.
}

void ShowMainWindowFromTray(App& app) {
    QWidget* window = app.mainWindow.get();
    if (window == nullptr) return;
    window->showNormal();
    BringWindowToFront(window);
}

}  // namespace

void Dispatch(App& app, Command command) {
    switch (command) {
        case Command::ExitNormally:
            RequestQuit(app);
            break;
        case Command::LineUp:
            LineUp(app);
            break;
        case Command::LineDown:
            LineDown(app);
            break;
        case Command::DeleteKey:
            DeleteKey(app);
            break;
        case Command::ShowWindow:
            ShowMainWindowFromTray(app);
            break;
        case Command::ExitFromTray:
            RequestQuit(app);
            break;
        case Command::ToggleCollecting:
            app.state.combineMode = 0;
            app.collecting.ToggleCollecting();
            break;
        default:
            // The other commands arrive with the menus and the subsystems that carry them out.
            break;
    }
    ResetStatusValues(app);
}

}  // namespace tessaro
