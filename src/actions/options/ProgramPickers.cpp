/*
 * Asks for a program until the user confirms one or cancels, for both the editor and the excluded
 * program. The two differ only in the result: a full path or a bare file name.
 */
#include "actions/options/ProgramPickers.h"

#include "actions/filesout/ConfirmChoice.h"
#include "context/App.h"

namespace tessaro {
namespace {

// Both pickers use the one requester title the program has always shown.
constexpr char kPickerTitle[] = " Please select an Editor ";

std::string PickProgram(App& app, const std::string& start) {
    std::string startPath = start;
    for (;;) {
        const std::string chosen = app.platform.dialogs.ChooseProgram(kPickerTitle, startPath);
        // An empty choice is the only way out without a confirmed program.
        if (chosen.empty()) return {};
        if (ConfirmChoice(app, chosen) == 1) return chosen;
        startPath = chosen;  // No: the requester again, at the file just chosen
    }
}

}  // namespace

std::string PickEditor(App& app, const std::string& currentPath) {
    return PickProgram(app, currentPath);
}

std::string PickExcludedProgram(App& app, const std::string& currentName) {
    const std::string chosen = PickProgram(app, currentName);
    // Either kind of slash ends the folder part: "/usr/bin/edit" has its last one at 8, so the
    // text from 9, "edit", is returned. A cancelled, empty choice has none and stays empty.
    const std::size_t slash = chosen.find_last_of("\\/");
    return slash == std::string::npos ? chosen : chosen.substr(slash + 1);
}

std::string EditorDescription(const std::string& editor) {
    return editor == "write" ? "Default program for rich text" : editor;
}

std::string ExcludedProgramDescription(const std::string& omitFrom) {
    return omitFrom.empty() ? "Use to omit a program from Tessaro collection" : omitFrom;
}

}  // namespace tessaro
