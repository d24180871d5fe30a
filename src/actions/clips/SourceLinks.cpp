#include "actions/clips/SourceLinks.h"

#include <QString>

#include "base/FixedNames.h"
#include "context/App.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/Guards.h"

namespace tessaro {

bool OpenWebAddress(App& app, const std::string& address) {
    return IsOpenableAddress(address) && app.platform.shell.OpenUrl(address);
}

void OpenSourceOfCurrentLine(App& app, const std::string& refusal) {
    if (app.mainWindow == nullptr) return;
    app.state.currentIndex = CurrentClipLine(app);
    // A browser's page address is stored with the line break that ended it in the page's header.
    const std::string source = QString::fromStdString(ClipLineText(app, app.state.currentIndex, 1))
                                   .trimmed()
                                   .toStdString();
    // Whatever the desktop does not take is no address the user can be sent to.
    if (source.compare(0, 4, "http") != 0 || !app.platform.shell.OpenUrl(source))
        app.platform.dialogs.ShowMessage(names::appName, refusal);
}

}  // namespace tessaro
