/*
 * Asks about a path that is not empty and turns the answer into a number; only Yes gives 1.
 */
#include "actions/filesout/ConfirmChoice.h"

#include "context/App.h"

namespace tessaro {

int ConfirmChoice(App& app, const std::string& path) {
    if (path.empty()) return 0;
    return app.platform.dialogs.AskYesNo("Information", "You have selected:\n" + path) ==
                   DialogAnswer::Yes
               ? 1
               : 0;
}

}  // namespace tessaro
