#include "app/events/SearchEvents.h"

#include "actions/search/SearchClips.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/window/HeldDialogs.h"

namespace tessaro {

void OpenFindDialog(App& app, FindReplaceDialog::Mode mode) {
    if (FindDialogOf(app) != nullptr || app.mainWindow == nullptr) return;
    const SearchState& search = app.state.search;
    auto* dialog =
        new FindReplaceDialog(app.mainWindow.get(), mode, search.findBuffer, search.replaceBuffer);
    QObject::connect(dialog, &FindReplaceDialog::Requested, dialog,
                     [&app](const FindRequest& request) {
                         HandleFindReplace(app, request);
                         ResetStatusValues(app);
                     });
    HoldFindDialog(app, dialog);
    dialog->show();
}

}  // namespace tessaro
