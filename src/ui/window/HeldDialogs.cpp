#include "ui/window/HeldDialogs.h"

#include "context/App.h"
#include "ui/window/MainWindow.h"

namespace tessaro {
namespace {

HeldDialogs* HeldBy(const App& app) {
    auto* window = dynamic_cast<MainWindow*>(app.mainWindow.get());
    return window == nullptr ? nullptr : &window->Held();
}

}  // namespace

QWidget* OptionsWindowOf(const App& app) {
    const HeldDialogs* held = HeldBy(app);
    return held == nullptr ? nullptr : held->options.get();
}

void HoldOptionsWindow(App& app, std::unique_ptr<QWidget> window) {
    if (HeldDialogs* held = HeldBy(app)) held->options = std::move(window);
}

void ReleaseOptionsWindowLater(App& app) {
    HeldDialogs* held = HeldBy(app);
    if (held != nullptr && held->options != nullptr) held->options.release()->deleteLater();
}

QWidget* FindDialogOf(const App& app) {
    const HeldDialogs* held = HeldBy(app);
    return held == nullptr ? nullptr : held->find.data();
}

void HoldFindDialog(App& app, QWidget* dialog) {
    if (HeldDialogs* held = HeldBy(app)) held->find = dialog;
}

void ForgetFindDialog(App& app) {
    HoldFindDialog(app, nullptr);
}

}  // namespace tessaro
