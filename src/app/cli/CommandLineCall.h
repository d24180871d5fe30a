#pragma once

#include <cstdio>
#include <string>

#include "app/cli/CommandLine.h"

namespace tessaro {

// The exit status of a call of the program with an option.
enum ExitStatus : int {
    kExitDone = 0,
    kExitRefused = 1,  // the running copy (or the text to add) was refused
    kExitBadArguments = 2,
    kExitUnreachable = 3,  // Tessaro is not running, or could not be reached safely
};

// Runs a call that is not a plain start: prints the help or version, or sends the one command
// to the running copy and prints its answer (to `out`; a refusal as one line to `err`). No
// window system is needed. `input` is read for --add. Returns the exit status.
int RunCommandLine(const CommandLine& line, std::FILE* input, std::FILE* out, std::FILE* err);

}  // namespace tessaro
