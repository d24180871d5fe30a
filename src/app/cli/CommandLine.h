#pragma once

#include <QStringList>
#include <string>

namespace tessaro {

// What a call of the program asks for, read from its arguments before any window system is
// touched: a plain start, the help or version text, or one command for the running copy.
struct CommandLine {
    enum class Action {
        Start,
        Help,
        Version,
        Show,
        ToggleCollecting,
        List,
        Copy,
        Add,
        // The global shortcuts, for desktops that give a program no global keys: a key bound in
        // the desktop's settings runs the call.
        ListPaste,    // Ctrl+Alt+V
        TopList,      // Ctrl+Alt+T
        ReverseCase,  // Ctrl+Alt+R
    };
    Action action = Action::Start;
    int count = 10;     // --list: how many clips
    bool json = false;  // --list --json
    std::string key;    // --copy: the clip's key, a whole number
    // Set when the arguments are refused: one line saying why.
    std::string error;
};

// `arguments` as main gets them, the program's name first.
CommandLine ParseCommandLine(const QStringList& arguments);

// The text --help prints.
std::string CommandLineHelp();

}  // namespace tessaro
