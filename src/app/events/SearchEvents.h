#pragma once

#include "ui/search/FindReplaceDialog.h"

namespace tessaro {

class App;

// Opens the find or the replace dialog over the main window, with the last texts, and wires its
// requests to the search commands. At most one of them is open: while one is, nothing happens.
void OpenFindDialog(App& app, FindReplaceDialog::Mode mode);

}  // namespace tessaro
