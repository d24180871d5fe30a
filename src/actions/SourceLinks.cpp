#include "actions/SourceLinks.h"

#include "context/App.h"
#include "store/FixedNames.h"
#include "store/TextCut.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/window/MainControls.h"

namespace tessaro {

bool OpenWebAddress(App& app, const std::string& address) {
    return IsOpenableAddress(address) && app.platform.shell.OpenUrl(address);
}

void OpenSourceOfCurrentLine(App& app, const std::string& refusal) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    app.state.currentIndex = controls->clipList->CurrentLine();
    const std::string source =
        RightTrimmed(controls->clipModel->LineText(app.state.currentIndex, 1));
    // A desktop without a browser says so itself; only a source that is no address is ours to
    // refuse.
    if (source.compare(0, 4, "http") == 0 && IsOpenableAddress(source))
        app.platform.shell.OpenUrl(source);
    else
        app.platform.dialogs.ShowMessage(names::appName, refusal);
}

}  // namespace tessaro
