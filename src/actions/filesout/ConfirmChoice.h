#pragma once

#include <string>

namespace tessaro {

class App;

// The last word on a chosen file: "You have selected:" and the path, Yes or No. 1 on Yes, 0 on
// No; an empty path is 0 without asking.
int ConfirmChoice(App& app, const std::string& path);

}  // namespace tessaro
