#pragma once

#include <string>

namespace tessaro {

class App;

// The set the user chose in the sets list, as the set commands ask for it.

// The selected line; -1 when none is, or without a main window.
int SelectedSetLine(App& app);
// The set a line names; empty for no such line.
std::string SetNameOfLine(App& app, int line);
// The selected line's set; empty when none is selected.
std::string SelectedSetName(App& app);

}  // namespace tessaro
