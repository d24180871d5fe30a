#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

namespace tessaro {

class App;

// The windows the main window opens beside its controls, held by it while they are open.
struct HeldDialogs {
    // The options window. It has no parent (the main window is disabled meanwhile, and a child
    // window would be disabled with it); held here, it goes with the main window, before the
    // parts of the App it works with.
    std::unique_ptr<QWidget> options;
    // The find or replace dialog, a child of the main window.
    QPointer<QWidget> find;
};

// The open options window; null when none is open.
QWidget* OptionsWindowOf(const App& app);
// `window` is the open options window from now on; null: none is (the one before is deleted).
// Without a main window to hold it, it is deleted at once.
void HoldOptionsWindow(App& app, std::unique_ptr<QWidget> window);
// The options window is no longer open; it is deleted once the event it is handling is over.
void ReleaseOptionsWindowLater(App& app);

// The open find or replace dialog; null when none is open.
QWidget* FindDialogOf(const App& app);
// `dialog`, a child of the main window, is the open find or replace dialog from now on.
void HoldFindDialog(App& app, QWidget* dialog);
// The find or replace dialog is closing: none is open any more.
void ForgetFindDialog(App& app);

}  // namespace tessaro
