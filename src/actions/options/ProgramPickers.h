#pragma once

#include <string>

namespace tessaro {

class App;

// The program requester until the user confirms a program: its full path, or empty when
// cancelled (cancelling clears the setting).
std::string PickEditor(App& app, const std::string& currentPath);
// The same requester; the file name of the confirmed program (what the capture compares with the
// source window's program), or empty when cancelled.
std::string PickExcludedProgram(App& app, const std::string& currentName);

// What text 1016 shows for the "Editor" setting. "write" is the default (stored settings rely on
// the word) and stands for the desktop's program for rich text.
std::string EditorDescription(const std::string& editor);
// What text 1022 shows for the "omitFrom" setting.
std::string ExcludedProgramDescription(const std::string& omitFrom);

}  // namespace tessaro
